#include "platform/system_error_text.h"

#include <locale.h>
#include <string.h>

#include "platform/encoding.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

// glibc's Japanese text, where the machine has a Japanese locale and the C library's
// translations: empty otherwise, when glibc would give its English text.
std::string JapaneseSystemText(int error_number) {
  // Made once and kept for the whole run: each call of strerror_l needs its locale.
  static locale_t japanese = [] {
    locale_t l = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", locale_t(0));
    return l != locale_t(0) ? l : newlocale(LC_ALL_MASK, "ja_JP.utf8", locale_t(0));
  }();
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  if (japanese == locale_t(0) || c == locale_t(0)) return "";
  std::string text = strerror_l(error_number, japanese);
  std::string sjis;
  // The same text as in the C locale is the untranslated English one.
  if (text == strerror_l(error_number, c) || !Utf8ToSjis(text, &sjis).ok()) return "";
  return sjis;
}

}  // namespace

std::string ErrnoText(int error_number) {
  std::string text = JapaneseSystemText(error_number);
  if (text.empty()) text = CommonErrnoCause(error_number);
  if (text.empty()) text = Cause(Errors().system_error, {std::to_string(error_number)});
  return text;
}

std::string ErrorCodeText(const std::error_code& error) { return ErrnoText(error.value()); }

}  // namespace ver4conv
