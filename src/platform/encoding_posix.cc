#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/look_alike_characters.h"

namespace ver4conv {
namespace {

// The conversion descriptors a thread has opened, kept for its later conversions: opening one
// looks the code pages up anew, which costs more than converting a whole file name. A descriptor
// serves one thread at a time, hence one set a thread.
class Descriptors {
 public:
  ~Descriptors() {
    for (const Entry& e : entries_) iconv_close(e.cd);
  }
  // The descriptor, in its initial state; (iconv_t)-1 when the system cannot convert so. `to`
  // and `from` are names that stay, as literals do.
  iconv_t Get(const char* to, const char* from) {
    for (const Entry& e : entries_) {
      if (std::strcmp(e.to, to) == 0 && std::strcmp(e.from, from) == 0) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
        return e.cd;
      }
    }
    iconv_t cd = iconv_open(to, from);
    if (cd != reinterpret_cast<iconv_t>(-1)) entries_.push_back({to, from, cd});
    return cd;
  }

 private:
  struct Entry {
    const char* to;
    const char* from;
    iconv_t cd;
  };
  std::vector<Entry> entries_;
};

// Converts all of `in`; returns false at the first sequence that does not convert, with
// `*bad_offset` set to its position.
bool Convert(const char* to, const char* from, std::string_view in, std::string* out,
             size_t* bad_offset) {
  thread_local Descriptors descriptors;
  iconv_t cd = descriptors.Get(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *bad_offset = 0;
    return false;
  }
  out->clear();
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char buffer[4096];
  bool ok = true;
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out->append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (ok) {  // flush any pending shift state
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    out->append(buffer, dst - buffer);
  }
  *bad_offset = in.size() - src_left;
  return ok;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the system's tables take each of the 128 ASCII bytes to itself, both ways, as code page
// 932 does: then a text of ASCII alone, as most paths are, needs no conversion. Asked once.
bool AsciiStaysAsItIs() {
  static const bool stays = [] {
    std::string ascii(128, '\0');
    for (size_t i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<char>(i);
    std::string utf8, sjis;
    size_t bad = 0;
    return Convert("UTF-8", "CP932", ascii, &utf8, &bad) && utf8 == ascii &&
           Convert("CP932", "UTF-8", ascii, &sjis, &bad) && sjis == ascii;
  }();
  return stays;
}

}  // namespace

Status SjisToUtf8(std::string_view sjis, std::string* utf8) {
  if (IsAscii(sjis) && AsciiStaysAsItIs()) {
    utf8->assign(sjis);
    return Status::Ok();
  }
  size_t bad = 0;
  if (Convert("UTF-8", "CP932", sjis, utf8, &bad)) return Status::Ok();
  return Status::Error(PrintableBytes(sjis),
                       Cause(Errors().not_valid_sjis_at, {std::to_string(bad + 1)}));
}

Status Utf8ToSjis(std::string_view utf8, std::string* sjis) {
  if (IsAscii(utf8) && AsciiStaysAsItIs()) {
    sjis->assign(utf8);
    return Status::Ok();
  }
  size_t bad = 0;
  if (Convert("CP932", "UTF-8", WithCodePage932Characters(utf8), sjis, &bad)) return Status::Ok();
  // The UTF-8 text is shown as it is: the caller's terminal can display it.
  return Status::Error(
      std::string(utf8),
      Cause(Errors().no_sjis_form_at, {std::to_string(OffsetBeforeReplacing(utf8, bad) + 1)}));
}

std::string DisplayText(std::string_view sjis) {
  if (IsAscii(sjis) && AsciiStaysAsItIs()) return std::string(sjis);
  std::string shown;
  for (;;) {
    std::string part;
    size_t bad = 0;
    bool ok = Convert("UTF-8", "CP932", sjis, &part, &bad);
    shown += part;
    if (ok || bad >= sjis.size()) break;
    shown += PrintableBytes(sjis.substr(bad, 1));
    sjis.remove_prefix(bad + 1);
  }
  return shown;
}

std::string FaithfulSjisName(std::string_view utf8) {
  std::string shown;
  for (size_t pos = 0; pos < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[pos]);
    // Every ASCII character but "\\" reads back as itself.
    if (lead < 0x80 && lead != '\\' && AsciiStaysAsItIs()) {
      shown += static_cast<char>(lead);
      ++pos;
      continue;
    }
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    std::string_view ch = utf8.substr(pos, length == 0 ? 1 : length);
    std::string sjis, back;
    size_t bad = 0;
    bool decoded = length != 0 && ch.size() == length &&
                   Convert("UTF-32BE", "UTF-8", ch, &back, &bad) && back.size() == 4;
    if (!decoded) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<0x%02X>", lead);
      shown += hex;
      pos += 1;
      continue;
    }
    uint32_t code =
        (static_cast<unsigned char>(back[0]) << 24) | (static_cast<unsigned char>(back[1]) << 16) |
        (static_cast<unsigned char>(back[2]) << 8) | static_cast<unsigned char>(back[3]);
    std::string again;
    bool faithful = code != '\\' && Convert("CP932", "UTF-8", ch, &sjis, &bad) &&
                    Convert("UTF-8", "CP932", sjis, &again, &bad) && again == ch;
    if (faithful) {
      shown += sjis;
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, "<U+%04X>", static_cast<unsigned>(code));
      shown += hex;
    }
    pos += length;
  }
  return shown;
}

}  // namespace ver4conv
