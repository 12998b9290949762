// The README's main-job command on the bundled example, end to end.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

TEST(DemoTest, ConvertsTheWholeExample) {
  testing::TestFolder folder;
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"demo", folder.native()});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing::Path(folder.Native("out"))))
    files.push_back(testing::Utf8(entry.path().filename()));
  std::sort(files.begin(), files.end());
  // The old-release files of every Ver4 file the example holds, and no converted Ver4 file.
  std::vector<std::string> expected = {
      "CNT.TXT",   "D40.txt",   "G100.TXT",  "G101.txt",   "G30.txt",   "G32.txt",   "G34.txt",
      "G41.txt",   "G41A.txt",  "G41B.txt",  "G72.txt",    "G9033.txt", "G9051.txt", "G90511.txt",
      "G9053.txt", "G9054.txt", "G9055.txt", "MITUDO.txt", "N11.txt",   "N12.txt",   "N13.txt",
      "N1.txt",    "N1A.txt",   "N3.txt",    "N3_1.txt",   "N4.txt",    "N5.hed",    "N5.txt",
      "N6.txt",    "N7.txt",    "Titl1.txt", "Titl2.txt",
  };

  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
  for (const std::string& name : expected)
    EXPECT_NE(r.out.find("  " + name + " "), std::string::npos) << name << " not listed";
  // The entries added to the copy of the old pattern folder are listed for review.
  EXPECT_NE(r.out.find("Added to the old release's dictionaries:\n  KISHITU.TXT  2000  表土\n"),
            std::string::npos)
      << r.out;

  // A second demo in the same folder lays the example out again.
  EXPECT_EQ(testing::RunProcess(VER4CONV_CLI, {"demo", folder.native()}).exit_status, 0);
}

TEST(DemoTest, RefusesAFolderItDidNotMake) {
  testing::TestFolder folder;
  folder.Write("mine.txt", "precious");
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"demo", folder.native()});
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_EQ(folder.Read("mine.txt"), "precious");
}

}  // namespace
}  // namespace ver4conv
