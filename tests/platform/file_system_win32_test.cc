// What the Windows file system keeps of a file it replaces: the attributes the user gave it.
#include <gtest/gtest.h>

#include "platform/win32_text.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

DWORD AttributesOf(const std::string& native) {
  std::wstring wide;
  win32::Utf8ToWide(native, &wide);
  return GetFileAttributesW(wide.c_str());
}

TEST(Win32FileSystemTest, ReplacingKeepsTheAttributesOfTheReplacedFile) {
  testing::TestFolder folder;
  folder.Write("DICT.TXT", "old");
  folder.Write("DICT.TMP", "new");
  folder.Hide("DICT.TXT");
  ASSERT_TRUE(folder.fs().ReplaceFile("C:\\DICT.TMP", "C:\\DICT.TXT").ok());
  EXPECT_EQ(folder.Read("DICT.TXT"), "new");
  DWORD attributes = AttributesOf(folder.Native("DICT.TXT"));
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(folder.Has("DICT.TMP"));
}

}  // namespace
}  // namespace ver4conv
