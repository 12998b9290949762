#include "settings/pattern_folder_settings.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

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
    EXPECT_EQ(ReadVer4PatternFolder(folder.fs(), "C:\\SYS"), c.setting) << c.contents;
    EXPECT_EQ(ReadOldPatternFolder(folder.fs(), "C:\\SYS"), c.setting) << c.contents;
  }
}

TEST(PatternFolderSettingsTest, MissingFileIsOnlyLookedFor) {
  testing::TestFolder folder;
  folder.MakeFolder("SYS");
  EXPECT_EQ(ReadVer4PatternFolder(folder.fs(), "C:\\SYS"), "");
  EXPECT_EQ(ReadOldPatternFolder(folder.fs(), "C:\\SYS"), "");
  EXPECT_FALSE(folder.Has("SYS/Patdat32.ini"));
  EXPECT_FALSE(folder.Has("SYS/Patdat.ini"));
  EXPECT_EQ(ReadVer4PatternFolder(folder.fs(), ""), "");
}

}  // namespace
}  // namespace ver4conv
