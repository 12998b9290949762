// The drives of Windows: each letter the system reports is itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/drive_table.h"
#include "platform/native_file_system.h"
#include "platform/win32_text.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

char SystemDriveLetter() {
  wchar_t folder[MAX_PATH + 1];
  UINT n = GetSystemDirectoryW(folder, MAX_PATH + 1);
  return n > 0 ? static_cast<char>(folder[0]) : 'C';
}

TEST(DriveTableWin32Test, EveryReportedDriveIsItself) {
  DriveTable table;
  char system = SystemDriveLetter();
  std::vector<char> letters = table.Letters();
  EXPECT_NE(std::find(letters.begin(), letters.end(), system), letters.end());
  EXPECT_EQ(table.Root(system), std::string(1, system) + ":\\");
  // A native name is its own Windows name: "/" made "\", ".." resolved, a final "\" kept.
  std::string root(1, system);
  EXPECT_EQ(table.ToWindowsName(root + ":/Data/site1/../SITE2/"), root + ":\\Data\\SITE2\\");
  EXPECT_EQ(table.ToWindowsName("\\\\server\\share\\a"), std::nullopt);
}

// Every drive of the machine is asked for its label, an empty disc drive too: the call comes
// back (no box waits for a disc) with a name that is no path. A letter mapped to a folder is
// named by that folder.
TEST(DriveTableWin32Test, DisplayNameIsTheLabelOrTheMappedFolder) {
  DriveTable table;
  for (char letter : table.Letters()) {
    std::string name = table.DisplayName(letter);
    EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << letter << ": " << name;
  }
  EXPECT_EQ(table.DisplayName('@'), "");
  testing::TestFolder folder;
  folder.MakeFolder("site data");
  table.Map('Q', folder.Native("site data"));
  EXPECT_EQ(table.DisplayName('q'), "site data");
}

TEST(DriveTableWin32Test, AMappedFolderIsTheLongestPrefix) {
  testing::TestFolder folder;
  EXPECT_EQ(folder.drives().ToWindowsName(folder.Native("a/b")), "C:\\a\\b");
  EXPECT_EQ(folder.drives().ToWindowsName(folder.Native("")), "C:\\");
}

TEST(DriveTableWin32Test, ADriveIsReadyOnlyWhenItsRootIsThere) {
  testing::TestFolder folder;
  DriveTable drives;
  // Letters without a drive, and a drive whose folder has gone (as a removed card), are refused
  // without a system box asking to insert a disc.
  drives.Map('Q', folder.Native("gone"));
  drives.Map('R', folder.Native(""));
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  EXPECT_FALSE(fs->SetCurrentDrive('Q'));
  EXPECT_TRUE(fs->SetCurrentDrive('r'));
  EXPECT_FALSE(fs->SetCurrentDrive('@'));
}

}  // namespace
}  // namespace ver4conv
