#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <vector>

#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/native_names_posix.h"

namespace ver4conv {
namespace {

bool IsAscii(const std::string& name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Folds the ASCII letters that are characters of their own; a trail byte that looks like a letter
// is part of a double-byte character and stays.
std::string FoldSjis(const std::string& sjis) {
  std::string folded = sjis;
  for (size_t pos = 0; pos < folded.size();) {
    size_t length = sjis::CharLength(folded, pos);
    if (length == 1)
      folded[pos] = static_cast<char>(std::tolower(static_cast<unsigned char>(folded[pos])));
    pos += length;
  }
  return folded;
}

std::string FoldAscii(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The byte length of the well-formed UTF-8 character at `pos`, or 0 when none starts there
// (a stray byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
size_t Utf8CharLength(const std::string& text, size_t pos) {
  unsigned char lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || pos + length > text.size()) return 0;
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    unsigned char trail = static_cast<unsigned char>(text[pos + i]);
    if ((trail & 0xC0) != 0x80) return 0;
    code = (code << 6) | (trail & 0x3F);
  }
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0;
  return length;
}

}  // namespace

std::string ShownUtf8(const std::string& native_name) {
  std::string shown;
  for (size_t pos = 0; pos < native_name.size();) {
    size_t length = Utf8CharLength(native_name, pos);
    shown += length == 0 ? "\xEF\xBF\xBD" : native_name.substr(pos, length);
    pos += length == 0 ? 1 : length;
  }
  return shown;
}

std::optional<SjisForms> SjisFormsOf(const std::string& native_name) {
  SjisForms forms;
  // ASCII names are their own Shift-JIS form; this spares the conversion for most entries.
  if (IsAscii(native_name))
    forms.sjis = native_name;
  else if (!Utf8ToSjis(native_name, &forms.sjis).ok())
    return std::nullopt;
  if (sjis::CountOccurrences(forms.sjis, "\\") != 0) return std::nullopt;
  forms.key = FoldSjis(forms.sjis);
  return forms;
}

std::string CollisionKey(const std::string& native_name) {
  std::optional<SjisForms> forms = SjisFormsOf(native_name);
  // A leading byte no Shift-JIS key holds keeps the two kinds of key apart.
  return forms ? forms->key : "\x01" + FoldAscii(native_name);
}

namespace {

// Of the entries of the key of `leaf` (native name and Shift-JIS form, in byte order), the one
// that `leaf` names: itself when it is spelt so (`exact`) or nothing matches, else the one of
// its Shift-JIS form, else the first. Two of one Shift-JIS form are never picked from.
template <typename Candidates>
Status ChooseEntry(const std::string& leaf, const SjisForms& wanted, bool exact,
                   const Candidates& candidates, std::string* found) {
  *found = leaf;
  for (auto i = candidates.begin(); i != candidates.end(); ++i) {
    for (auto j = std::next(i); j != candidates.end(); ++j) {
      if (i->second == j->second) {
        return Status::Error("", Cause(Errors().same_sjis_name,
                                       {FaithfulSjisName(i->first), FaithfulSjisName(j->first)}));
      }
    }
  }
  if (exact || candidates.empty()) return Status::Ok();
  for (const auto& [name, sjis] : candidates) {
    if (sjis == wanted.sjis) {
      *found = name;
      return Status::Ok();
    }
  }
  *found = candidates.begin()->first;
  return Status::Ok();
}

}  // namespace

// The characters whose Shift-JIS form another character has too: the look-alikes and the ones
// code page 932 reads them back as, ¥ and "\\", ‾ and "~". Only a name holding one of them can
// share its form with another entry's, so a name without them that exists as spelt needs no look
// at its neighbours: a folder of Japanese names is not read for each name in it.
constexpr uint32_t kSharedForms[] = {0x00A2, 0xFFE0, 0x00A3, 0xFFE1, 0x00A5, '\\',
                                     0x00AC, 0xFFE2, 0x2014, 0x2015, 0x2016, 0x2225,
                                     0x203E, '~',    0x2212, 0xFF0D, 0x301C, 0xFF5E};

bool NeedsNoNeighbours(const std::string& leaf) {
  for (size_t pos = 0; pos < leaf.size();) {
    size_t length = Utf8CharLength(leaf, pos);
    if (length == 0) return false;
    uint32_t code = static_cast<unsigned char>(leaf[pos]) & (length == 1 ? 0x7F : 0x7F >> length);
    for (size_t i = 1; i < length; ++i)
      code = (code << 6) | (static_cast<unsigned char>(leaf[pos + i]) & 0x3F);
    if (std::find(std::begin(kSharedForms), std::end(kSharedForms), code) != std::end(kSharedForms))
      return false;
    pos += length;
  }
  return true;
}

Status MatchEntry(const std::string& folder, const std::string& leaf, std::string* found) {
  *found = leaf;
  if (leaf == "." || leaf == "..") return Status::Ok();
  bool exact = PathExists(folder + "/" + leaf);
  if (exact && NeedsNoNeighbours(leaf)) return Status::Ok();
  std::optional<SjisForms> wanted = SjisFormsOf(leaf);
  if (!wanted) return Status::Ok();

  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return Status::Ok();  // the operation itself reports the missing folder
  std::vector<std::pair<std::string, std::string>> candidates;  // native name, Shift-JIS form
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::optional<SjisForms> forms = SjisFormsOf(name);
    if (forms && forms->key == wanted->key) candidates.emplace_back(name, forms->sjis);
  }
  closedir(dir);
  std::sort(candidates.begin(), candidates.end());
  return ChooseEntry(leaf, *wanted, exact, candidates, found);
}

bool FolderEntries::Read(const std::string& folder) {
  names_.clear();
  by_key_.clear();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") Add(name);
  }
  closedir(dir);
  return true;
}

Status FolderEntries::Match(const std::string& leaf, std::string* found, bool* listed) const {
  *found = leaf;
  *listed = false;
  if (leaf == "." || leaf == "..") return Status::Ok();
  bool exact = names_.count(leaf) != 0;
  *listed = exact;
  if (exact && NeedsNoNeighbours(leaf)) return Status::Ok();
  std::optional<SjisForms> wanted = SjisFormsOf(leaf);
  if (!wanted) return Status::Ok();
  static const std::set<std::pair<std::string, std::string>> kNone;
  auto of_key = by_key_.find(wanted->key);
  const auto& candidates = of_key == by_key_.end() ? kNone : of_key->second;
  *listed = exact || !candidates.empty();
  return ChooseEntry(leaf, *wanted, exact, candidates, found);
}

void FolderEntries::Add(const std::string& name) {
  if (!names_.insert(name).second) return;
  if (std::optional<SjisForms> forms = SjisFormsOf(name))
    by_key_[forms->key].emplace(name, forms->sjis);
}

void FolderEntries::Remove(const std::string& name) {
  if (names_.erase(name) == 0) return;
  std::optional<SjisForms> forms = SjisFormsOf(name);
  if (!forms) return;
  auto of_key = by_key_.find(forms->key);
  if (of_key == by_key_.end()) return;
  of_key->second.erase({name, forms->sjis});
  if (of_key->second.empty()) by_key_.erase(of_key);
}

}  // namespace ver4conv
