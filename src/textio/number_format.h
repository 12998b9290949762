// The operations from which every fixed-width item of an old-release line is built. Widths count
// characters (a full-width character is one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ver4conv {

// The value with two decimals, further decimals cut (never rounded), right-justified in `width`
// characters: 12.5 at width 8 gives "   12.50", 1.239 gives "    1.23".
std::string FixedWidthNumber(int width, double value);
// The text that FixedWidthNumber right-justifies: the value with two decimals cut, whatever its
// length ("123456.70" for 123456.7).
std::string TwoDecimalText(double value);
// TwoDecimalText(NumberFromText(text)); a plain decimal number of up to 15 significant digits is
// cut from its own digits, which is what the double would give back, without the conversions.
std::string CutToTwoDecimals(const std::string& text);
// CutToTwoDecimals(text) right-justified in `width` characters, for a plain decimal number whose
// text that gives fits the width; false for any other, with `item` untouched.
bool CutDecimalsInWidth(std::string_view text, int width, std::string* item);

// The value written by one of the pictures "###0.00", "####0.00", "##0", "###" and "00", halves
// rounded away from zero. The halves are judged on the value's 15-significant-digit decimal
// text, so 2.675 gives "2.68" as a person reading the data expects. A result that rounds to zero
// carries no "-".
std::string FormatPicture(double value, std::string_view picture);
// A text that holds a decimal number (an optional sign, digits with at most one point, an
// optional exponent, blanks around) is written as that number; any other text is returned as it
// stands, so "" gives "" and "abc" gives "abc".
std::string FormatPicture(const std::string& text, std::string_view picture);

// FormatPicture(text, picture) right-justified in `width` characters, for the common case that
// takes no more: `text` a plain decimal number ([+-]digits[.digits], blanks around, at most 15
// significant digits) whose written form fits the width. False for any other text or a form too
// wide, with `item` untouched.
bool PictureInWidth(std::string_view text, std::string_view picture, int width, std::string* item);

// The number at the start of a text, read as the old release reads it: blanks, tabs and line
// feeds skipped, an optional sign, digits with one point, an optional exponent (E or D). No
// digits give 0: "12.5m" gives 12.5, "1,234" gives 1.
double NumberFromText(const std::string& text);

// The text fitted into exactly `width` characters: blanks in front and the leftmost characters
// dropped when longer (RightJustify), or blanks after and the rightmost dropped (LeftJustify).
std::string RightJustify(const std::string& text, int width);
std::string LeftJustify(const std::string& text, int width);

}  // namespace ver4conv
