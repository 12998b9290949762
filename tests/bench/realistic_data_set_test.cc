#include "bench/realistic_data_set.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/data_set_check.h"
#include "support/test_folder.h"

namespace ver4conv::bench {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Tests and benchmarks that compare runs rely on the same data set for the same seed, and journey
// tests on every Ver4 file being there.
TEST(RealisticDataSetTest, TheSameSeedGivesTheSameCompleteDataSet) {
  testing::TestFolder folder;
  const fs::path a = fs::u8path(folder.Native("a")), b = fs::u8path(folder.Native("b"));
  ASSERT_EQ(GenerateDataSet(a, 300, 7), "");
  ASSERT_EQ(GenerateDataSet(b, 300, 7), "");
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    const std::string bytes = Bytes(a / "site" / layout.ver4_name);
    EXPECT_FALSE(bytes.empty()) << layout.ver4_name;
    EXPECT_EQ(bytes, Bytes(b / "site" / layout.ver4_name)) << layout.ver4_name;
  }
  const std::string x1 = Bytes(a / "site" / "X1.TXT");
  EXPECT_EQ(std::count(x1.begin(), x1.end(), '\n'), 300);
  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    EXPECT_EQ(Bytes(a / "patterns" / "old" / dictionary),
              Bytes(b / "patterns" / "old" / dictionary));
}

}  // namespace
}  // namespace ver4conv::bench
