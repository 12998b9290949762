// Items that the old-release lines share.
#pragma once

#include <string>
#include <string_view>

#include "base/trim.h"
#include "conversions/conversion_context.h"
#include "textio/number_format.h"

namespace ver4conv {

// Adds 1 to the line counter and gives its new value right-justified in 3 characters; from 1000
// on only the last three digits remain ("000" for the 1000th line).
inline std::string NextLineNumber(ConversionContext& ctx) {
  auto n = ++ctx.line_counter;
  const bool cut = n >= 1000;
  n %= 1000;
  std::string text(3, ' ');
  for (int i = 2; i >= 0 && (i == 2 || cut || n > 0); --i, n /= 10)
    text[static_cast<size_t>(i)] = static_cast<char>('0' + n % 10);
  return text;
}

// A number right-justified in `width` characters. One longer than that keeps the old release's
// layout, losing its leftmost characters (a sign among them), and is listed in ctx.notices with
// `as_read`, the value as the Ver4 file holds it, so that the user can find and mend it.
std::string NumberItem(ConversionContext& ctx, const std::string& number, int width,
                       const std::string& as_read);

// A field without its trailing blanks, right-justified: a column of codes.
inline std::string CodeColumn(const std::string& field, int width) {
  return RightJustify(TrimTrailingBlanks(field), width);
}

// Field 2 as read, right-justified in 7 characters.
inline std::string Field2Item(ConversionContext& ctx, const std::string& field) {
  return NumberItem(ctx, field, 7, field);
}

// A field written by a picture and right-justified; a field that holds no number is written as
// its text.
inline std::string PictureItem(ConversionContext& ctx, const std::string& field,
                               std::string_view picture, int width) {
  std::string item;
  if (PictureInWidth(field, picture, width, &item)) return item;
  return NumberItem(ctx, FormatPicture(field, picture), width, field);
}

// A field read as a number and written with two decimals cut (FixedWidthNumber).
inline std::string CutDecimalsItem(ConversionContext& ctx, const std::string& field, int width) {
  std::string item;
  if (CutDecimalsInWidth(field, width, &item)) return item;
  return NumberItem(ctx, CutToTwoDecimals(field), width, field);
}

}  // namespace ver4conv
