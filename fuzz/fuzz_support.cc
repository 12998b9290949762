/*
 * Stops a fuzz target whose in-memory example was not laid out as asked, and compares two versions
 * of a file by their lines, whichever line ends they use.
 */
#include "fuzz_support.h"

#include <gtest/gtest.h>

namespace ver4conv::fuzz {

void CheckSetUp() {
  Check(!::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed(),
        "the in-memory file system was set up as asked");
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // CR LF is passed as one end, so "a\r\n\r\nb" gives "a", "" and "b"; a CR as the last byte
    // steps by one.
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

bool KeepsEveryLine(const std::string& before, const std::string& after) {
  std::vector<std::string> old_lines = Lines(before);
  std::vector<std::string> new_lines = Lines(after);
  size_t next = 0;
  // A new line matches at most one old line, so repeats must survive too: a, a against a, b leaves
  // next at 1.
  for (const std::string& line : new_lines)
    if (next < old_lines.size() && line == old_lines[next]) ++next;
  return next == old_lines.size();
}

void LoadExample(testing::MemoryFileSystem& fs) {
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/site", kSiteFolder);
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
  fs.AddFile(std::string(kSystemFolder) + "\\Patdat32.ini",
             std::string("[PATDAT]\r\n") + kVer4PatternFolder + "\r\n");
  fs.AddFile(std::string(kSystemFolder) + "\\Patdat.ini",
             std::string("[PATDAT]\r\n") + kOldPatternFolder + "\r\n");
  CheckSetUp();
  // The whole-run target takes a remainder by the number of site files, so an empty folder must
  // stop here.
  Check(!fs.Snapshot(kSiteFolder).empty() && !fs.Snapshot(kOldPatternFolder).empty(),
        "the example was found");
}

}  // namespace ver4conv::fuzz
