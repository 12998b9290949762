// The two items that begin every numbered old-release line.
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

}  // namespace ver4conv
