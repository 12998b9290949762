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

// The old 32-bit release on 64-bit Windows sees each file where the system's redirection puts
// it: the user's VirtualStore over SysWOW64 over System32, file by file. With Patdat.ini alone in
// the VirtualStore and both files in SysWOW64, it reads Patdat32.ini from SysWOW64.
TEST(PatternFolderSettingsTest, SeveralFoldersAreSearchedFileByFile) {
  const std::string folders = "C:\\STORE|C:\\WOW64|C:\\SYSTEM32";
  struct Case {
    std::vector<std::string> files;  // folder/file, each naming its folder in line 2
    const char* ver4;
    const char* old;
  } cases[] = {
      {{"STORE/Patdat.ini", "WOW64/Patdat.ini", "WOW64/Patdat32.ini"},
       "C:\\WOW64\\",
       "C:\\STORE\\"},
      {{"SYSTEM32/Patdat32.ini", "WOW64/Patdat.ini"}, "C:\\SYSTEM32\\", "C:\\WOW64\\"},
      {{"STORE/Patdat32.ini", "SYSTEM32/Patdat32.ini"}, "C:\\STORE\\", ""},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    testing::TestFolder folder;
    for (const std::string& file : c.files)
      folder.Write(file, "[PATDAT]\r\nC:\\" + file.substr(0, file.find('/')) + "\\\r\n");
    EXPECT_EQ(Setting(ReadVer4PatternFolder, folder.fs(), folders), c.ver4) << c.ver4;
    EXPECT_EQ(Setting(ReadOldPatternFolder, folder.fs(), folders), c.old) << c.old;
  }
  // An empty file wins as well, as it does for the old release: it sets nothing.
  testing::TestFolder folder;
  folder.Write("STORE/Patdat32.ini", "");
  folder.Write("WOW64/Patdat32.ini", "[PATDAT]\r\nC:\\WOW64\\\r\n");
  EXPECT_EQ(Setting(ReadVer4PatternFolder, folder.fs(), folders), "");
  EXPECT_EQ(SettingsFilePath(folder.fs(), folders, "Patdat32.ini"), "C:\\STORE\\Patdat32.ini");
  // A file found nowhere goes to the first folder that exists.
  EXPECT_EQ(SettingsFilePath(folder.fs(), folders, "Patdat.ini"), "C:\\STORE\\Patdat.ini");
  EXPECT_EQ(SettingsFilePath(folder.fs(), "C:\\NONE|C:\\WOW64", "Patdat.ini"),
            "C:\\WOW64\\Patdat.ini");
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
