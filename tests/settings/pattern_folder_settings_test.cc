#include "settings/pattern_folder_settings.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

// The setting, or "error" when the file could not be read.
template <typename Reader>
std::string Setting(Reader read, FileSystem& fs, const std::string& system_folder) {
  std::string folder;
  Status s = read(fs, system_folder, &folder);
  return s.ok() ? folder : "error: " + s.ToString();
}

TEST(PatternFolderSettingsTest, SecondLineFirstField) {
  struct Case {
    const char* contents;
    const char* setting;
  } cases[] = {
      {"[PATDAT]\r\nC:\\PATDAT\\\r\n", "C:\\PATDAT\\"},
      {"x\r\nC:\\PATDAT\\,old\r\n", "C:\\PATDAT\\"},
      {"x\r\n\"C:\\PAT DAT\\\"\r\n", "C:\\PAT DAT\\"},
      {"x\r\n   C:\\PATDAT\\   \r\nmore\r\n", "C:\\PATDAT\\"},
      {"C:\\ONLY\\\r\n", ""},
      {"C:\\ONLY\\", ""},
      {"x\r\n\r\nC:\\THIRD\\\r\n", ""},
      {"x\r\nC:\\PATDAT\r\n", "C:\\PATDAT"},
      {"x\nC:\\LF\\\n", "C:\\LF\\"},
      {"", ""},
  };
  testing::TestFolder folder;
  for (const Case& c : cases) {
    folder.Write("SYS/Patdat32.ini", c.contents);
    folder.Write("SYS/patdat.INI", c.contents);
    EXPECT_EQ(Setting(ReadVer4PatternFolder, folder.fs(), "C:\\SYS"), c.setting) << c.contents;
    EXPECT_EQ(Setting(ReadOldPatternFolder, folder.fs(), "C:\\SYS"), c.setting) << c.contents;
  }
}

TEST(PatternFolderSettingsTest, MissingFileIsOnlyLookedFor) {
  testing::TestFolder folder;
  folder.MakeFolder("SYS");
  EXPECT_EQ(Setting(ReadVer4PatternFolder, folder.fs(), "C:\\SYS"), "");
  EXPECT_EQ(Setting(ReadOldPatternFolder, folder.fs(), "C:\\SYS"), "");
  EXPECT_FALSE(folder.Has("SYS/Patdat32.ini"));
  EXPECT_FALSE(folder.Has("SYS/Patdat.ini"));
  EXPECT_EQ(Setting(ReadVer4PatternFolder, folder.fs(), ""), "");
}

// A settings file that is there but cannot be read is told apart from one that sets nothing.
TEST(PatternFolderSettingsTest, UnreadableFileIsAnError) {
  testing::MemoryFileSystem fs;
  fs.AddFile("C:\\SYS\\Patdat.ini", "[PATDAT]\r\nC:\\OLD\\\r\n");
  fs.AddFault(testing::Fault::OnNames("Patdat.ini", {testing::FsOperation::kReadFile}));
  EXPECT_EQ(Setting(ReadOldPatternFolder, fs, "C:\\SYS"),
            "error: C:\\SYS\\Patdat.ini: injected failure");
}

}  // namespace
}  // namespace ver4conv
