#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/win32_text.h"
#include "support/native_files.h"

namespace ver4conv {
namespace {

bool HasJapanese(const std::string& sjis) {
  for (unsigned char c : sjis) {
    if (c >= 0x80) return true;
  }
  return false;
}

// Whether or not the system has Japanese texts, the common failures read in Japanese.
TEST(Win32ErrorTextTest, CommonFailuresAreJapanese) {
  EXPECT_EQ(win32::ErrorText(ERROR_FILE_NOT_FOUND), testing::MissingFileCause());
  EXPECT_EQ(win32::ErrorText(ERROR_PATH_NOT_FOUND), testing::MissingFolderCause());
  for (DWORD error : {ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_WRITE_PROTECT,
                      ERROR_FILENAME_EXCED_RANGE, ERROR_ALREADY_EXISTS, ERROR_DIRECTORY}) {
    EXPECT_TRUE(HasJapanese(win32::ErrorText(error))) << DisplayText(win32::ErrorText(error));
  }
  // A code the system has no text for is told by its number.
  std::string rare = win32::ErrorText(0x2000FFFF);
  EXPECT_TRUE(HasJapanese(rare)) << DisplayText(rare);
  EXPECT_NE(rare.find(std::to_string(0x2000FFFF)), std::string::npos) << DisplayText(rare);
}

}  // namespace
}  // namespace ver4conv
