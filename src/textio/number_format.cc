#include "textio/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/short_copy.h"
#include "base/sjis.h"
#include "base/trim.h"

namespace ver4conv {
namespace {

// Whether a text of at most 16 bytes has a byte of 0x80 or above, looked at in a few loads that
// stay within its bytes.
bool ShortTextHasHighByte(const char* p, size_t n) {
  uint64_t any = 0;
  if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
    any = head | tail;
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    any = head | tail;
  } else if (n > 0) {
    any = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
          static_cast<unsigned char>(p[n - 1]);
  }
  return (any & 0x8080808080808080u) != 0;
}

// sjis::CharCount for the items that most fields are, short numbers and codes: without a byte
// of 0x80 or above, every byte is a character.
size_t CharacterCount(const std::string& text) {
  if (text.size() <= 16 && !ShortTextHasHighByte(text.data(), text.size())) return text.size();
  return sjis::CharCount(text);
}

// A decimal number as digit texts, so that rounding works on what a person reads. The digits
// live in fixed arrays: every field of every record passes through here, and a heap allocation
// per number would cost more than the rounding itself. A double has at most 309 digits before
// the point and, written with 15 significant digits, at most 338 after it.
struct Decimal {
  bool negative = false;
  char whole[320];  // digits before the point, without leading zeros (may be empty)
  size_t whole_size = 0;
  char fraction[352];  // digits after the point, without trailing zeros
  size_t fraction_size = 0;

  std::string_view Whole() const { return {whole, whole_size}; }
  std::string_view Fraction() const { return {fraction, fraction_size}; }
};

void ToDecimal(double value, Decimal* d) {
  d->negative = false;
  d->whole_size = 0;
  d->fraction_size = 0;
  if (value == 0 || !std::isfinite(value)) return;
  // to_chars, unlike printf, ignores the locale (a front end may set one with a decimal comma).
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
  const char* p = text;  // "-d.dddddddddddddde+XX"
  d->negative = *p == '-';
  if (d->negative) ++p;
  const char* e = std::find(p, static_cast<const char*>(end), 'e');
  int exponent = 0;
  const char* x = e + 1;
  if (x < end && *x == '+') ++x;
  std::from_chars(x, end, exponent);
  char digits[16];
  size_t count = 0;
  for (const char* q = p; q < e; ++q)
    if (*q != '.') digits[count++] = *q;
  while (count > 0 && digits[count - 1] == '0') --count;
  if (exponent >= 0) {
    size_t whole_digits = static_cast<size_t>(exponent) + 1;
    for (size_t i = 0; i < whole_digits; ++i) d->whole[i] = i < count ? digits[i] : '0';
    d->whole_size = whole_digits;
    for (size_t i = whole_digits; i < count; ++i) d->fraction[d->fraction_size++] = digits[i];
  } else {
    size_t zeros = static_cast<size_t>(-exponent - 1);
    std::fill(d->fraction, d->fraction + zeros, '0');
    std::copy(digits, digits + count, d->fraction + zeros);
    d->fraction_size = zeros + count;
  }
}

// Rounds to `places` decimals, halves away from zero; the fraction then has exactly `places`
// digits.
void RoundHalfAway(Decimal* d, size_t places) {
  bool up = d->fraction_size > places && d->fraction[places] >= '5';
  for (size_t i = d->fraction_size; i < places; ++i) d->fraction[i] = '0';
  d->fraction_size = places;
  if (!up) return;
  // The carry runs through the fraction, then the whole part; past the first digit it makes one
  // more.
  for (size_t i = places; i > 0; --i) {
    if (d->fraction[i - 1] != '9') {
      ++d->fraction[i - 1];
      return;
    }
    d->fraction[i - 1] = '0';
  }
  for (size_t i = d->whole_size; i > 0; --i) {
    if (d->whole[i - 1] != '9') {
      ++d->whole[i - 1];
      return;
    }
    d->whole[i - 1] = '0';
  }
  std::copy_backward(d->whole, d->whole + d->whole_size, d->whole + d->whole_size + 1);
  d->whole[0] = '1';
  ++d->whole_size;
}

bool IsZero(const Decimal& d) {
  return d.Whole().find_first_not_of('0') == std::string_view::npos &&
         d.Fraction().find_first_not_of('0') == std::string_view::npos;
}

// A text of the plain form [+-]digits[.digits] with at most 15 significant digits, of a size a
// double holds in full, read straight into digits. Read as a double and written with 15
// significant digits such a number gives back exactly these digits, so the result is the same,
// without the two conversions. Any other text answers false.
bool DecimalFromPlainText(std::string_view text, Decimal* d) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t whole_begin = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  size_t whole_end = i;
  size_t fraction_begin = i, fraction_end = i;
  if (i < text.size() && text[i] == '.') {
    fraction_begin = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    fraction_end = i;
  }
  if (i != text.size() || (whole_begin == whole_end && fraction_begin == fraction_end))
    return false;
  while (whole_begin < whole_end && text[whole_begin] == '0') ++whole_begin;
  while (fraction_end > fraction_begin && text[fraction_end - 1] == '0') --fraction_end;
  size_t whole_size = whole_end - whole_begin;
  size_t fraction_size = fraction_end - fraction_begin;
  size_t leading_zeros = 0;
  if (whole_size == 0)
    while (leading_zeros < fraction_size && text[fraction_begin + leading_zeros] == '0')
      ++leading_zeros;
  size_t significant = whole_size > 0 ? whole_size + fraction_size : fraction_size - leading_zeros;
  if (whole_size > 15 || leading_zeros > 15 || significant > 15) return false;
  d->negative = negative && significant > 0;
  d->whole_size = whole_size;
  CopyShort(d->whole, text.data() + whole_begin, whole_size);
  d->fraction_size = fraction_size;
  CopyShort(d->fraction, text.data() + fraction_begin, fraction_size);
  return true;
}

bool IsDecimalNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent_digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

// Reads a number of the form [+-]digits[.digits][e[+-]digits], whatever the locale.
double ParseNumber(std::string_view view) {
  if (!view.empty() && view[0] == '+') view.remove_prefix(1);
  // A whole number of up to 15 digits, which is most of what is read, is exact in a double:
  // summed digit by digit it is what from_chars gives, at a fraction of the cost. The sign goes
  // on last, so that "-0" stays negative zero.
  const bool negative = !view.empty() && view[0] == '-';
  const std::string_view digits = view.substr(negative ? 1 : 0);
  if (!digits.empty() && digits.size() <= 15 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int64_t whole = 0;
    for (char c : digits) whole = whole * 10 + (c - '0');
    const double value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  double value = 0;
  std::from_chars(view.data(), view.data() + view.size(), value);
  return value;
}

// What a picture asks for: two decimals or none, and the fewest digits before the point.
struct PictureShape {
  bool two_places;
  size_t minimum_digits;
};

// `a == b` for the short texts of pictures, without a call to the library's memcmp.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

PictureShape ShapeOf(std::string_view picture) {
  PictureShape shape;
  shape.two_places = SameText(picture, "###0.00") || SameText(picture, "####0.00");
  shape.minimum_digits = SameText(picture, "###") ? 0 : SameText(picture, "00") ? 2 : 1;
  return shape;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The most a plain number's picture takes: a sign, 16 digits (15 and a carry) or the picture's
// two, the point and two decimals.
constexpr size_t kPlainNumberRoom = 24;

// FormatDecimal of what DecimalFromPlainText reads, written into `out` (kPlainNumberRoom bytes)
// in one pass over the text's digits, without a Decimal or a string in between: the numbers of
// every record take this way. `*size` is the length written (0 for a zero by "###"); false for a
// text DecimalFromPlainText refuses.
bool FormatPlainNumber(std::string_view text, PictureShape shape, char* out, size_t* size) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* whole_begin = p;
  while (p < end && IsDigit(*p)) ++p;
  const char* const whole_end = p;
  const char* fraction_begin = p;
  const char* fraction_end = p;
  if (p < end && *p == '.') {
    fraction_begin = ++p;
    while (p < end && IsDigit(*p)) ++p;
    fraction_end = p;
  }
  if (p != end || (whole_begin == whole_end && fraction_begin == fraction_end)) return false;
  while (whole_begin < whole_end && *whole_begin == '0') ++whole_begin;
  while (fraction_end > fraction_begin && fraction_end[-1] == '0') --fraction_end;
  const size_t whole_size = static_cast<size_t>(whole_end - whole_begin);
  const size_t fraction_size = static_cast<size_t>(fraction_end - fraction_begin);
  size_t leading_zeros = 0;
  if (whole_size == 0)
    while (leading_zeros < fraction_size && fraction_begin[leading_zeros] == '0') ++leading_zeros;
  const size_t significant =
      whole_size > 0 ? whole_size + fraction_size : fraction_size - leading_zeros;
  if (whole_size > 15 || leading_zeros > 15 || significant > 15) return false;
  negative = negative && significant > 0;

  // The whole part and the picture's decimals, behind a "0" that a carry out of them turns to
  // "1"; then rounded, halves away from zero.
  const size_t places = shape.two_places ? 2 : 0;
  char digits[1 + 15 + 2];
  digits[0] = '0';
  CopyShort(digits + 1, whole_begin, whole_size);
  for (size_t k = 0; k < places; ++k)
    digits[1 + whole_size + k] = k < fraction_size ? fraction_begin[k] : '0';
  const size_t count = 1 + whole_size + places;
  if (fraction_size > places && fraction_begin[places] >= '5') {
    size_t i = count;
    for (; digits[i - 1] == '9'; --i) digits[i - 1] = '0';
    ++digits[i - 1];
  }
  const char* whole = digits;
  size_t whole_digits = count - places;
  while (whole_digits > 0 && *whole == '0') ++whole, --whole_digits;
  const char* decimals = digits + count - places;
  const bool zero = whole_digits == 0 &&
                    std::all_of(decimals, decimals + places, [](char c) { return c == '0'; });
  char* o = out;
  if (negative && !zero) *o++ = '-';
  for (size_t k = whole_digits; k < shape.minimum_digits; ++k) *o++ = '0';
  CopyShort(o, whole, whole_digits);
  o += whole_digits;
  if (shape.two_places) {
    *o++ = '.';
    o = std::copy(decimals, decimals + places, o);
  }
  *size = static_cast<size_t>(o - out);
  return true;
}

std::string FormatDecimal(Decimal* decimal, std::string_view picture) {
  bool two_places = picture == "###0.00" || picture == "####0.00";
  Decimal& d = *decimal;
  RoundHalfAway(&d, two_places ? 2 : 0);
  std::string_view whole = d.Whole();
  size_t first = whole.find_first_not_of('0');
  whole = first == std::string_view::npos ? std::string_view() : whole.substr(first);
  bool zero = IsZero(d);
  size_t minimum_digits = picture == "###" ? 0 : picture == "00" ? 2 : 1;
  std::string text;
  if (d.negative && !zero) text += '-';
  if (whole.size() < minimum_digits) text.append(minimum_digits - whole.size(), '0');
  text.append(whole);
  if (two_places) {
    text += '.';
    text.append(d.Fraction());
  }
  return text;
}

std::string TwoDecimalTextOf(const Decimal& d) {
  std::string text;
  if (d.negative) text += '-';
  if (d.whole_size == 0)
    text += '0';
  else
    text.append(d.whole, d.whole_size);
  text += '.';
  for (size_t i = 0; i < 2; ++i) text += i < d.fraction_size ? d.fraction[i] : '0';
  return text;
}

// TwoDecimalTextOf what DecimalFromPlainText reads, written into `out` (kPlainNumberRoom bytes)
// straight from the text's digits; false for a text DecimalFromPlainText refuses.
bool CutPlainNumber(std::string_view text, char* out, size_t* size) {
  Decimal d;
  if (!DecimalFromPlainText(text, &d)) return false;
  char* o = out;
  if (d.negative) *o++ = '-';
  if (d.whole_size == 0) *o++ = '0';
  CopyShort(o, d.whole, d.whole_size);
  o += d.whole_size;
  *o++ = '.';
  for (size_t i = 0; i < 2; ++i) *o++ = i < d.fraction_size ? d.fraction[i] : '0';
  *size = static_cast<size_t>(o - out);
  return true;
}

// `plain` right-justified in `width` characters, when it fits.
bool JustifyPlain(const char* plain, size_t size, int width, std::string* item) {
  if (width < 0 || size > static_cast<size_t>(width)) return false;
  item->assign(static_cast<size_t>(width), ' ');
  CopyShort(item->data() + (static_cast<size_t>(width) - size), plain, size);
  return true;
}

}  // namespace

std::string TwoDecimalText(double value) {
  Decimal d;
  ToDecimal(value, &d);
  return TwoDecimalTextOf(d);
}

std::string CutToTwoDecimals(const std::string& text) {
  char plain[kPlainNumberRoom];
  size_t size = 0;
  if (CutPlainNumber(text, plain, &size)) return {plain, size};
  return TwoDecimalText(NumberFromText(text));
}

bool CutDecimalsInWidth(std::string_view text, int width, std::string* item) {
  char plain[kPlainNumberRoom];
  size_t size = 0;
  return CutPlainNumber(text, plain, &size) && JustifyPlain(plain, size, width, item);
}

std::string FixedWidthNumber(int width, double value) {
  return RightJustify(TwoDecimalText(value), width);
}

std::string FormatPicture(double value, std::string_view picture) {
  Decimal d;
  ToDecimal(value, &d);
  return FormatDecimal(&d, picture);
}

std::string FormatPicture(const std::string& text, std::string_view picture) {
  std::string_view trimmed = TrimmedView(text);
  char plain[kPlainNumberRoom];
  size_t size = 0;
  if (FormatPlainNumber(trimmed, ShapeOf(picture), plain, &size)) return {plain, size};
  if (!IsDecimalNumber(trimmed)) return text;
  return FormatPicture(ParseNumber(trimmed), picture);
}

bool PictureInWidth(std::string_view text, std::string_view picture, int width, std::string* item) {
  char plain[kPlainNumberRoom];
  size_t size = 0;
  return FormatPlainNumber(TrimmedView(text), ShapeOf(picture), plain, &size) &&
         JustifyPlain(plain, size, width, item);
}

double NumberFromText(const std::string& text) {
  // A text of a sign, digits and one point alone is the number as it stands: it is read without
  // the copy that gathers the number from among blanks.
  {
    size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool point = false, any_digit = false, plain = true;
    for (; i < text.size() && plain; ++i) {
      if (text[i] >= '0' && text[i] <= '9')
        any_digit = true;
      else if (text[i] == '.' && !point)
        point = true;
      else
        plain = false;
    }
    if (plain) return any_digit ? ParseNumber(text) : 0;
  }
  auto skippable = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  std::string number;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && skippable(text[i])) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool point = false;
  bool any_digit = false;
  for (skip(); i < text.size(); skip()) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      any_digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
    ++i;
  }
  if (!any_digit) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    ++i;
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    bool exponent_digit = false;
    for (skip(); i < text.size() && text[i] >= '0' && text[i] <= '9'; skip()) {
      exponent += text[i++];
      exponent_digit = true;
    }
    if (exponent_digit) number += exponent;
  }
  return ParseNumber(number);
}

std::string RightJustify(const std::string& text, int width) {
  size_t count = CharacterCount(text);
  size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (count == w) return text;  // the common case of a column filled exactly
  if (count > w) return std::string(sjis::CharSlice(text, count - w));
  // Made at its full size at once: the blanks, then the text copied behind them.
  std::string justified(w - count + text.size(), ' ');
  CopyShort(justified.data() + (w - count), text.data(), text.size());
  return justified;
}

std::string LeftJustify(const std::string& text, int width) {
  size_t count = CharacterCount(text);
  size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (count == w) return text;
  if (count > w) return std::string(sjis::CharSlice(text, 0, w));
  return text + std::string(w - count, ' ');
}

}  // namespace ver4conv
