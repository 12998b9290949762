/*
 * Checks trimming, counting and file sizes on fixed strings and a temporary folder.
 */
#include "platform/qpro.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

TEST(QproTest, Routines) {
  // Length 22 takes in the literal's closing NUL, so two blanks and three NULs must go.
  EXPECT_EQ(QPRTrim(std::string("C:\\WINDOWS\\SYSTEM  \0\0", 22)), "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(InCount("C:\\OUT\\SUB\\", "\\"), 3);
  // The second Shift-JIS byte of 表 equals a backslash; counting bytes would give 3.
  EXPECT_EQ(InCount(S("C:\\表\\"), "\\"), 2);

  testing::TestFolder folder;
  folder.Write("D/one.txt", "1");
  folder.Write("D/TWO", "");
  EXPECT_EQ(FileSize(folder.fs(), "C:\\D\\one.txt"), 1);
  EXPECT_LE(FileSize(folder.fs(), "C:\\D\\missing"), 0);
  EXPECT_EQ(FileSize(folder.fs(), "C:\\D\\TWO"), 0);
}

}  // namespace
}  // namespace ver4conv
