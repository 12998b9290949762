/*
 * Turns a run's notices into a list a person can read: a heading with the total, the notices
 * themselves, and for a long run a count per file and kind. Grouping first tries the record form
 * of a notice, then the plain "NAME: " form, and takes the whole text as the kind when neither
 * fits. Matching works on the Shift-JIS bytes; the text is converted only as it is printed.
 */
#include "app/cli/notice_summary.h"

#include <map>

#include "app/cli/cli_texts.h"
#include "base/sjis.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

// "X12.TXT 3件目: TEXT" gives X12.TXT and TEXT; false for any other form.
bool SplitRecordNotice(const std::string& notice, std::string* file, std::string* text) {
  const size_t blank = notice.find(' ');
  const std::string mark = Sjis("件目: ");
  if (blank == std::string::npos || blank == 0) return false;
  size_t digits = blank + 1;
  while (digits < notice.size() && notice[digits] >= '0' && notice[digits] <= '9') ++digits;
  if (digits == blank + 1 || notice.compare(digits, mark.size(), mark) != 0) return false;
  // Only ASCII before the blank: a Ver4 file name, never the middle of a two-byte character.
  for (size_t i = 0; i < blank; ++i)
    if (static_cast<unsigned char>(notice[i]) >= 0x80) return false;
  *file = notice.substr(0, blank);
  *text = notice.substr(digits + mark.size());
  return true;
}

// The text with what stands between 「 and 」 replaced by "…".
std::string WithoutQuotedValues(const std::string& text) {
  const std::string open = Sjis("「"), close = Sjis("」"), elided = Sjis("…");
  std::string kind;
  size_t from = 0, at;
  while ((at = sjis::Find(text, open, from)) != std::string::npos) {
    const size_t end = sjis::Find(text, close, at + open.size());
    // An opening mark without its closing one elides nothing: the rest is kept as it stands.
    if (end == std::string::npos) break;
    kind += text.substr(from, at + open.size() - from) + elided;
    // The closing mark is left for the next stretch to copy, so 「123」が becomes 「…」が.
    from = end;
  }
  return kind + text.substr(from);
}

}  // namespace

std::string WithThousands(size_t n) {
  std::string digits = std::to_string(n), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567 before index 1 (6
    // left) and index 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::vector<NoticeGroup> GroupNotices(const std::vector<std::string>& notices) {
  std::vector<NoticeGroup> groups;
  std::map<std::pair<std::string, std::string>, size_t> index;
  for (const std::string& notice : notices) {
    NoticeGroup group;
    if (SplitRecordNotice(notice, &group.file, &group.kind)) {
      group.kind = WithoutQuotedValues(group.kind);
    } else {
      // The failed split wrote nothing to the group, so its file is still empty here.
      const size_t colon = sjis::Find(notice, ": ");
      if (colon == std::string::npos) {
        group.kind = notice;
      } else {
        group.file = notice.substr(0, colon);
        group.kind = notice.substr(colon + 2);
      }
    }
    // An existing key keeps its index and a new one gets the place its group is about to take, so
    // at->second is right either way.
    auto [at, added] = index.insert({{group.file, group.kind}, groups.size()});
    if (added) groups.push_back(group);
    ++groups[at->second].count;
  }
  return groups;
}

void PrintNotices(std::FILE* out, const std::vector<std::string>& notices, bool all) {
  if (notices.empty()) return;
  const CliTexts& texts = Texts();
  const size_t shown = all ? notices.size() : std::min(notices.size(), kShownNotices);
  Print(out, texts.notices_heading, WithThousands(notices.size()).c_str());
  for (size_t i = 0; i < shown; ++i) Print(out, "  %s\n", DisplayText(notices[i]).c_str());
  if (shown == notices.size()) return;
  Print(out, texts.notices_not_shown, WithThousands(notices.size() - shown).c_str());
  // Counts the notices printed above too, so the counts add up to the heading's total.
  for (const NoticeGroup& group : GroupNotices(notices)) {
    const std::string name = group.file.empty() ? "" : DisplayText(group.file) + ": ";
    Print(out, texts.notice_count, name.c_str(), DisplayText(group.kind).c_str(),
          WithThousands(group.count).c_str());
  }
}

}  // namespace ver4conv
