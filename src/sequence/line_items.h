// Items that the old-release lines share.
#pragma once

#include <string>

#include "sequence/conversion_context.h"
#include "textio/number_format.h"

namespace ver4conv {

// Adds 1 to the line counter and gives its new value right-justified in 3 characters; from 1000
// on only the last three digits remain ("000" for the 1000th line).
inline std::string NextLineNumber(ConversionContext& ctx) {
  return RightJustify(std::to_string(++ctx.LineCounter), 3);
}

// Field 2 as read, right-justified in 7 characters.
inline std::string Field2Item(const std::string& field) { return RightJustify(field, 7); }

// A field written by a picture and right-justified; a field that holds no number is written as
// its text.
inline std::string PictureItem(const std::string& field, const char* picture, int width) {
  return RightJustify(FormatPicture(field, picture), width);
}

}  // namespace ver4conv
