// Native names on POSIX that Windows programs cannot make: links among the files of a folder,
// bytes that are no UTF-8, a blank at the end, and names alike but for letter case.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/posix_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

TEST(PosixNamesTest, LinksAndOddNamesInTheCopy) {
  TestFolder folder;
  const char* plain[] = {"X1.TXT", "MEMO.TXT ", "\xFF\xFE.bin"};
  for (const char* name : plain) folder.Write(std::string("SITE/") + name, name);
  folder.MakeFolder("SITE/SUB");
  ASSERT_EQ(symlink("X1.TXT", folder.Native("SITE/to-file.txt").c_str()), 0);
  ASSERT_EQ(symlink("SUB", folder.Native("SITE/to-folder").c_str()), 0);
  ASSERT_EQ(symlink("gone.txt", folder.Native("SITE/caf\xC3\xA9-gone").c_str()), 0);
  folder.MakeFolder("OUT");

  std::vector<std::string> links;
  Status s = folder.fs().CopyPlainFiles(S("C:\\SITE\\"), "C:\\OUT\\", &links);
  ASSERT_TRUE(s.ok()) << s.ToString();
  for (const char* name : plain) EXPECT_EQ(folder.Read(std::string("OUT/") + name), name) << name;
  EXPECT_EQ(folder.Read("OUT/to-file.txt"), "X1.TXT");
  for (const char* absent : {"SUB", "to-folder", "caf\xC3\xA9-gone"})
    EXPECT_FALSE(folder.Has(std::string("OUT/") + absent)) << absent;
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"C:\\SITE\\caf<U+00E9>-gone", "C:\\SITE\\to-folder"}));
}

TEST(PosixNamesTest, NamesAlikeButForLetterCaseAreAnErrorBeforeAnyCopy) {
  TestFolder folder;
  folder.Write("SITE/memo.txt", "1");
  folder.Write("SITE/MEMO.TXT", "2");
  folder.Write("SITE/X1.TXT", "x");
  folder.MakeFolder("OUT");
  std::vector<std::string> links;
  Status s = folder.fs().CopyPlainFiles("C:\\SITE\\", "C:\\OUT\\", &links);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.ToString().find("MEMO.TXT"), std::string::npos) << s.ToString();
  EXPECT_NE(s.ToString().find("memo.txt"), std::string::npos) << s.ToString();
  EXPECT_FALSE(folder.Has("OUT/X1.TXT"));
}

}  // namespace
}  // namespace ver4conv
