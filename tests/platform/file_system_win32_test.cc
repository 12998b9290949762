// What the Windows file system keeps of a file it replaces (the attributes the user gave it), and
// how it moves a run's result into place.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/win32_text.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

DWORD AttributesOf(const std::string& native) {
  std::wstring wide;
  win32::Utf8ToWide(native, &wide);
  return GetFileAttributesW(wide.c_str());
}

// Replacing a dictionary and moving a run's result over the destination alike.
TEST(Win32FileSystemTest, ReplacingKeepsTheAttributesOfTheReplacedFile) {
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "MoveFilesInto" : "ReplaceFile");
    testing::TestFolder folder;
    folder.Write("OUT/DICT.TXT", "old");
    folder.Write(move ? "MOVING/DICT.TXT" : "OUT/DICT.TMP", "new");
    folder.Hide("OUT/DICT.TXT");
    FileSystem& fs = folder.fs();
    ASSERT_TRUE((move ? fs.MoveFilesInto("C:\\MOVING", "C:\\OUT")
                      : fs.ReplaceFile("C:\\OUT\\DICT.TMP", "C:\\OUT\\DICT.TXT"))
                    .ok());
    EXPECT_EQ(folder.Read("OUT/DICT.TXT"), "new");
    DWORD attributes = AttributesOf(folder.Native("OUT/DICT.TXT"));
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(folder.Has("OUT/DICT.TMP"));
  }
}

// Opens a file as a virus scanner does, letting no one delete or rename it, and lets it go after
// a moment from another thread.
class HeldForAMoment {
 public:
  explicit HeldForAMoment(const std::string& native) {
    std::wstring wide;
    win32::Utf8ToWide(native, &wide);
    handle_ = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
    release_ = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      CloseHandle(handle_);
    });
  }
  ~HeldForAMoment() { release_.join(); }

 private:
  HANDLE handle_;
  std::thread release_;
};

// The result's last move waits out a scanner that holds a file it replaces for a moment, instead
// of stopping half way. (Windows refuses to rename a folder holding such a file too, and
// RenameFolder waits alike, but Wine lets that rename through: no test here could see it.)
TEST(Win32FileSystemTest, TheMoveWaitsForAFileHeldForAMoment) {
  testing::TestFolder folder;
  folder.Write("MOVING/N1.txt", "new");
  folder.Write("MOVING/N4.txt", "new");
  folder.Write("OUT/N1.txt", "old");
  FileSystem& fs = folder.fs();
  {
    HeldForAMoment scanner(folder.Native("OUT/N1.txt"));
    Status s = fs.MoveFilesInto("C:\\MOVING", "C:\\OUT");
    EXPECT_TRUE(s.ok()) << s.ToString();
  }
  EXPECT_EQ(folder.Read("OUT/N1.txt"), "new");
  EXPECT_EQ(folder.Read("OUT/N4.txt"), "new");
}

// A failed run's staging folder goes although a scanner holds one of its files for a moment.
TEST(Win32FileSystemTest, RemovingAFolderWaitsForAFileHeldForAMoment) {
  testing::TestFolder folder;
  folder.Write("STAGING/N1.txt", "new");
  folder.Write("STAGING/N4.txt", "new");
  FileSystem& fs = folder.fs();
  {
    HeldForAMoment scanner(folder.Native("STAGING/N1.txt"));
    Status s = fs.RemoveFolder("C:\\STAGING");
    EXPECT_TRUE(s.ok()) << s.ToString();
  }
  EXPECT_FALSE(folder.Has("STAGING"));
}

// A file or folder of the destination that would stop the move is found before it begins.
TEST(Win32FileSystemTest, AReadOnlyFileOrAFolderIsNoPlaceForAMovedFile) {
  testing::TestFolder folder;
  folder.Write("OUT/N1.txt", "old");
  folder.Write("OUT/N4.txt", "old");
  folder.MakeFolder("OUT/N5.txt");
  std::wstring wide;
  win32::Utf8ToWide(folder.Native("OUT/N1.txt"), &wide);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  FileSystem& fs = folder.fs();
  EXPECT_EQ(
      fs.CheckPlaceForFile("C:\\OUT\\n1.TXT").ToString(),
      "C:\\OUT\\n1.TXT: " + Sjis("読み取り専用なので置き換えられません。読み取り専用を外すか、"
                                 "このファイルをほかへ移してから、もう一度実行してください"));
  EXPECT_TRUE(fs.CheckPlaceForFile("C:\\OUT\\N4.txt").ok());
  EXPECT_TRUE(fs.CheckPlaceForFile("C:\\OUT\\N7.txt").ok());
  EXPECT_FALSE(fs.CheckPlaceForFile("C:\\OUT\\N5.txt").ok());
}

}  // namespace
}  // namespace ver4conv
