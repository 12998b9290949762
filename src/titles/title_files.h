// The first two stages of a run: the Ver4 title files "titl01.txt" to "titl03.txt" are read
// into TitleLines, and the old release's heading files "Titl1.txt" and "Titl2.txt" are written
// from them.
#pragma once

#include <array>
#include <string>

#include "platform/status.h"
#include "sequence/conversion_context.h"

namespace ver4conv {

// The lines of the three title files, 50 each.
struct TitleLines {
  std::array<std::array<std::string, 50>, 3> lines;
};

Status ReadTitleFiles(ConversionContext& ctx, TitleLines& titles);
// `destination` is the validated destination name, with its final "\".
Status WriteHeadingFiles(ConversionContext& ctx, const std::string& destination,
                         const TitleLines& titles);

}  // namespace ver4conv
