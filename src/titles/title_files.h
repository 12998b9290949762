// The first two stages of a run: the Ver4 title files "titl01.txt" to "titl03.txt" are read
// into TitleLines (and removed), and the old release's heading files "Titl1.txt" and "Titl2.txt"
// are written from them.
#pragma once

#include <array>
#include <string>

#include "base/status.h"
#include "conversions/conversion_context.h"

namespace ver4conv {

// The lines of the three title files, blanks removed at both ends; a line a file does not have
// is empty.
class TitleLines {
 public:
  static constexpr int kFiles = 3;
  static constexpr int kLines = 50;

  // File 1 to 3, line 1 to 50; the empty text outside that range.
  const std::string& operator()(int file, int line) const;
  void Set(int file, int line, std::string text) { cells_[file - 1][line - 1] = std::move(text); }

 private:
  std::array<std::array<std::string, kLines>, kFiles> cells_;
};

// Reads the first 50 lines of each title file of the data set and drops the file from the
// result. A missing or empty file leaves its lines empty.
Status ReadTitleFiles(ConversionContext& ctx, TitleLines& titles);

// Writes "Titl1.txt" (28 lines) and "Titl2.txt" (15 lines) into `destination`, the validated
// destination name with its final "\". Both are always written.
Status WriteHeadingFiles(ConversionContext& ctx, const std::string& destination,
                         const TitleLines& titles);

}  // namespace ver4conv
