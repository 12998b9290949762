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
