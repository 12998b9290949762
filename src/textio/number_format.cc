#include "textio/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/sjis.h"
#include "base/trim.h"

namespace ver4conv {
namespace {

// A decimal number as digit texts, so that rounding works on what a person reads.
struct Decimal {
  bool negative = false;
  std::string whole;     // digits before the point, without leading zeros (may be empty)
  std::string fraction;  // digits after the point, without trailing zeros
};

Decimal ToDecimal(double value) {
  Decimal d;
  if (value == 0 || !std::isfinite(value)) return d;
  // to_chars, unlike printf, ignores the locale (a front end may set one with a decimal comma).
  char buffer[64];
  auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  std::string text(buffer, written.ptr);  // "-d.dddddddddddddde+XX"
  d.negative = text[0] == '-';
  if (d.negative) text.erase(0, 1);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  digits.erase(digits.find_last_not_of('0') + 1);
  if (exponent >= 0) {
    size_t whole_digits = static_cast<size_t>(exponent) + 1;
    if (digits.size() < whole_digits) digits.append(whole_digits - digits.size(), '0');
    d.whole = digits.substr(0, whole_digits);
    d.fraction = digits.substr(whole_digits);
  } else {
    d.fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return d;
}

// Rounds to `places` decimals, halves away from zero; the fraction then has exactly `places`
// digits.
void RoundHalfAway(Decimal* d, size_t places) {
  bool up = d->fraction.size() > places && d->fraction[places] >= '5';
  d->fraction.resize(places, '0');
  if (!up) return;
  std::string digits = d->whole + d->fraction;
  size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0)
    digits.insert(digits.begin(), '1');
  else
    ++digits[i - 1];
  d->whole = digits.substr(0, digits.size() - places);
  d->fraction = digits.substr(digits.size() - places);
}

bool IsZero(const Decimal& d) {
  return d.whole.find_first_not_of('0') == std::string::npos &&
         d.fraction.find_first_not_of('0') == std::string::npos;
}

bool IsDecimalNumber(const std::string& text) {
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
double ParseNumber(const std::string& text) {
  std::string_view view = text;
  if (!view.empty() && view[0] == '+') view.remove_prefix(1);
  double value = 0;
  std::from_chars(view.data(), view.data() + view.size(), value);
  return value;
}

}  // namespace

std::string TwoDecimalText(double value) {
  Decimal d = ToDecimal(value);
  std::string fraction = d.fraction.substr(0, 2);
  fraction.resize(2, '0');
  return (d.negative ? "-" : "") + (d.whole.empty() ? "0" : d.whole) + "." + fraction;
}

std::string FixedWidthNumber(int width, double value) {
  return RightJustify(TwoDecimalText(value), width);
}

std::string FormatPicture(double value, const std::string& picture) {
  bool two_places = picture == "###0.00" || picture == "####0.00";
  Decimal d = ToDecimal(value);
  RoundHalfAway(&d, two_places ? 2 : 0);
  size_t first = d.whole.find_first_not_of('0');
  std::string whole = first == std::string::npos ? "" : d.whole.substr(first);
  bool zero = IsZero(d);
  size_t minimum_digits = picture == "###" ? 0 : picture == "00" ? 2 : 1;
  if (whole.size() < minimum_digits) whole.insert(0, minimum_digits - whole.size(), '0');
  std::string text = (d.negative && !zero ? "-" : "") + whole;
  if (two_places) text += "." + d.fraction;
  return text;
}

std::string FormatPicture(const std::string& text, const std::string& picture) {
  std::string trimmed = TrimBlanks(text);
  if (!IsDecimalNumber(trimmed)) return text;
  return FormatPicture(ParseNumber(trimmed), picture);
}

double NumberFromText(const std::string& text) {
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
  size_t count = sjis::CharCount(text);
  size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (count >= w) return std::string(sjis::CharSlice(text, count - w));
  return std::string(w - count, ' ') + text;
}

std::string LeftJustify(const std::string& text, int width) {
  size_t count = sjis::CharCount(text);
  size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (count >= w) return std::string(sjis::CharSlice(text, 0, w));
  return text + std::string(w - count, ' ');
}

}  // namespace ver4conv
