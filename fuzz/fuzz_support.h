// What the fuzz targets share: a property check that stops the run where it fails, and the
// in-memory file system set up once with the bundled example.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/memory_file_system.h"

namespace ver4conv::fuzz {

// libFuzzer keeps the input of any abort as a crash file, so a broken property needs no more.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// The memory file system reports a bad set-up name through GoogleTest, which outside a test only
// records it; a target must not fuzz a set-up that went wrong, so it stops here instead.
void CheckSetUp();

// The lines of a file as CR LF, CR or LF end them, without their ends; a last line without an
// end counts too.
std::vector<std::string> Lines(const std::string& bytes);

// True when `before` appears in `after` in order, other lines allowed between and around.
bool KeepsEveryLine(const std::string& before, const std::string& after);

// Windows-form names of the example as the targets lay it out.
inline constexpr char kSiteFolder[] = "C:\\SITE";
inline constexpr char kOldPatternFolder[] = "C:\\PATTERNS\\OLD\\";
inline constexpr char kVer4PatternFolder[] = "C:\\PATTERNS\\VER4\\";
inline constexpr char kSystemFolder[] = "C:\\SYSTEM";

// The example data set in kSiteFolder, both pattern folders, and the two settings files in
// kSystemFolder that name them.
void LoadExample(testing::MemoryFileSystem& fs);

}  // namespace ver4conv::fuzz
