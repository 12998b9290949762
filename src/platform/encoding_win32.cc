#include <cstdio>
#include <cstdlib>

#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/look_alike_characters.h"
#include "platform/win32_names.h"
#include "platform/win32_text.h"

namespace ver4conv {
namespace {

// The length of the Shift-JIS character at `pos`, as code page 932 sees its lead bytes.
size_t SjisCharLength(std::string_view sjis, size_t pos) {
  return IsDBCSLeadByteEx(932, static_cast<BYTE>(sjis[pos])) && pos + 1 < sjis.size() ? 2 : 1;
}

size_t Utf8CharLength(std::string_view utf8, size_t pos) {
  unsigned char c = static_cast<unsigned char>(utf8[pos]);
  size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return pos + n <= utf8.size() ? n : 1;
}

// Converts the Shift-JIS text character by character into UTF-8; stops at the first character
// that does not convert and returns its offset, or npos when all converted.
size_t SjisPrefixToUtf8(std::string_view sjis, std::string* utf8) {
  utf8->clear();
  for (size_t pos = 0; pos < sjis.size();) {
    size_t n = SjisCharLength(sjis, pos);
    std::wstring wide;
    std::string part;
    if (!win32::SjisToWide(sjis.substr(pos, n), &wide) || !win32::WideToUtf8(wide, &part))
      return pos;
    *utf8 += part;
    pos += n;
  }
  return std::string_view::npos;
}

}  // namespace

Status SjisToUtf8(std::string_view sjis, std::string* utf8) {
  std::wstring wide;
  if (win32::SjisToWide(sjis, &wide) && win32::WideToUtf8(wide, utf8)) return Status::Ok();
  size_t bad = SjisPrefixToUtf8(sjis, utf8);
  if (bad == std::string_view::npos) bad = 0;
  return Status::Error(PrintableBytes(sjis),
                       Cause(Errors().not_valid_sjis_at, {std::to_string(bad + 1)}));
}

Status Utf8ToSjis(std::string_view utf8, std::string* sjis) {
  std::wstring wide;
  // Code page 932 itself refuses the look-alikes; they are taken as the characters they stand for.
  if (win32::Utf8ToWide(WithCodePage932Characters(utf8), &wide) && win32::WideToSjis(wide, sjis))
    return Status::Ok();
  size_t bad = 0;
  for (size_t pos = 0; pos < utf8.size(); pos += Utf8CharLength(utf8, pos)) {
    std::string part;
    std::string one = WithCodePage932Characters(utf8.substr(pos, Utf8CharLength(utf8, pos)));
    if (!win32::Utf8ToWide(one, &wide) || !win32::WideToSjis(wide, &part)) {
      bad = pos;
      break;
    }
  }
  // The UTF-8 text is shown as it is: the caller's terminal can display it.
  return Status::Error(std::string(utf8),
                       Cause(Errors().no_sjis_form_at, {std::to_string(bad + 1)}));
}

std::string DisplayText(std::string_view sjis) {
  std::wstring wide;
  std::string shown;
  if (win32::SjisToWide(sjis, &wide) && win32::WideToUtf8(wide, &shown)) return shown;
  for (;;) {
    std::string part;
    size_t bad = SjisPrefixToUtf8(sjis, &part);
    shown += part;
    if (bad == std::string_view::npos) break;
    shown += PrintableBytes(sjis.substr(bad, 1));
    sjis.remove_prefix(bad + 1);
  }
  return shown;
}

std::string FaithfulSjisName(std::string_view utf8) {
  std::string shown;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t length = Utf8CharLength(utf8, pos);
    std::wstring wide;
    if (win32::Utf8ToWide(utf8.substr(pos, length), &wide)) {
      shown += win32::FaithfulName(wide);
      pos += length;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<0x%02X>", static_cast<unsigned char>(utf8[pos]));
      shown += hex;
      pos += 1;
    }
  }
  return shown;
}

}  // namespace ver4conv
