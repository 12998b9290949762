// The whole bundled example converted, compared byte for byte with the files checked in under
// tests/golden/example: the destination folder ("out") and the old release's pattern folder with
// the entries the run added ("old"). Any change of a single output byte shows here.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void ExpectSameFiles(const fs::path& expected, const fs::path& actual) {
  ASSERT_EQ(FileNames(actual), FileNames(expected)) << actual;
  for (const std::string& name : FileNames(expected))
    EXPECT_EQ(ReadBytes(actual / name), ReadBytes(expected / name)) << name;
}

TEST(GoldenExampleTest, DestinationAndDictionariesAreByteExact) {
  testing::TestFolder folder;
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"--demo", folder.native()});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const fs::path golden = VER4CONV_GOLDEN;
  ExpectSameFiles(golden / "out", folder.Native("out"));
  ExpectSameFiles(golden / "old", folder.Native("patterns/old"));
}

}  // namespace
}  // namespace ver4conv
