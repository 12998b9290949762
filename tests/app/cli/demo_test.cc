// The README's main-job command on the bundled example, end to end.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

TEST(DemoTest, ConvertsTheWholeExample) {
  testing::TestFolder folder;
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"--demo", folder.native()});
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
  // Counted in the one form Japanese has for any number.
  EXPECT_NE(r.out.find("  D40.txt             1 行       55 バイト\n"), std::string::npos) << r.out;
  // The entries added to the copy of the old pattern folder are listed for review.
  EXPECT_NE(r.out.find("旧Ver の辞書に追加した項目:\n  KISHITU.TXT  2000  表土\n"),
            std::string::npos)
      << r.out;

  // A second demo in the same folder lays the example out again.
  EXPECT_EQ(testing::RunProcess(VER4CONV_CLI, {"--demo", folder.native()}).exit_status, 0);
}

TEST(DemoTest, RefusesAFolderItDidNotMake) {
  testing::TestFolder folder;
  folder.Write("mine.txt", "precious");
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"--demo", folder.native()});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(folder.Read("mine.txt"), "precious");
}

// The folder a demo without DIR worked in, as its echo of the conversion's command names it.
std::string WorkFolder(const std::string& out) {
  const std::string option = "--system-folder ";
  size_t begin = out.find(option);
  if (begin == std::string::npos) return "";
  begin += option.size();
  std::string system = out.substr(begin, out.find(' ', begin) - begin);
  return system.substr(0, system.size() - std::strlen("/system"));
}

TEST(DemoTest, TemporaryFolderIsRemovedUnlessKept) {
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"--demo"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  std::string work = WorkFolder(r.out);
  ASSERT_FALSE(work.empty()) << r.out;
  EXPECT_FALSE(std::filesystem::exists(testing::Path(work))) << work;
  EXPECT_EQ(r.out.find("作業フォルダを残しました"), std::string::npos);

  r = testing::RunProcess(VER4CONV_CLI, {"--demo", "--keep"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  work = WorkFolder(r.out);
  EXPECT_TRUE(std::filesystem::exists(testing::Path(work + "/out/N1.txt"))) << work;
  EXPECT_NE(r.out.find("作業フォルダを残しました: " + work + "\n"), std::string::npos) << r.out;
  std::filesystem::remove_all(testing::Path(work));
}

// "demo" is no command any more: a data set in a folder of that name is converted.
TEST(DemoTest, AFolderNamedDemoIsADataSet) {
  testing::TestFolder folder;
  ASSERT_EQ(testing::RunProcess(VER4CONV_CLI, {"--demo", folder.native()}).exit_status, 0);
  std::filesystem::rename(testing::Path(folder.Native("site")),
                          testing::Path(folder.Native("demo")));
  testing::ProcessResult r = testing::RunProcess(
      VER4CONV_CLI, {"--yes", "--system-folder", "system", "demo", "converted"}, folder.native());
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_TRUE(folder.Has("converted/N1.txt"));
}

}  // namespace
}  // namespace ver4conv
