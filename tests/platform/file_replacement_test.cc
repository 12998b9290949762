/*
 * Checks that a read-only file is refused as the target of a replacement, keeping its contents and
 * gaining no leftover temporary file.
 */
#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/encoding.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

Status Replace(FileSystem& fs, const std::string& target, const std::string& temporary) {
  // Lives only until the return, so the caller sees the folder after its destructor has run.
  FileReplacement copy(fs, target, temporary);
  Status s = copy.Open();
  // A failed step skips the rest, so the first error is the one returned.
  if (s.ok()) s = copy.Append("new");
  if (s.ok()) s = copy.Commit();
  return s;
}

TEST(FileReplacementTest, AReadOnlyTargetIsNotReplaced) {
  TestFolder folder;
  folder.Write("PAT/SHITU.TXT", "old");
  // The read-only attribute on Windows, no write permission on POSIX.
  std::filesystem::permissions(testing::Path(folder.Native("PAT/SHITU.TXT")),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  Status s = Replace(folder.fs(), "C:\\PAT\\SHITU.TXT", "C:\\PAT\\SHITU.TMP");
  // Whichever of the three steps refuses, the message must name the target, not the temporary.
  EXPECT_EQ(s.ToString(), Sjis("C:\\PAT\\SHITU.TXT: 読み取り専用なので置き換えません"));
  EXPECT_EQ(folder.Read("PAT/SHITU.TXT"), "old");
  EXPECT_FALSE(folder.Has("PAT/SHITU.TMP"));
}

}  // namespace
}  // namespace ver4conv
