// Native names that the system's Shift-JIS names reach only by matching: characters that read
// back as others, names it cannot spell at all, blanks at the ends, and names alike but for
// letter case.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/posix_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

// 〜 (U+301C) and − (U+2212) have the Shift-JIS forms of ～ and －, which read back as those.
TEST(PosixNamesTest, AFolderIsFoundByItsShiftJisForm) {
  struct Case {
    const char* native;
    const char* typed;
  } cases[] = {
      {"\u301C"
       "SITE",
       "C:\\～SITE\\X1.TXT"},
      {"A\u2212"
       "1",
       "C:\\A－1\\x1.txt"},
      {"\uFF5E"
       "SITE",
       "C:\\～site\\X1.TXT"},  // the spelling itself, in another case
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.Write(std::string(c.native) + "/X1.TXT", "data");
    // "data" is four bytes, so 4 shows that both the folder and the file were matched; a name not
    // found gives -1.
    EXPECT_EQ(folder.fs().FileLength(S(c.typed)), 4) << c.typed;
    EXPECT_TRUE(folder.fs().CheckName(S(c.typed)).ok()) << c.typed;
  }
}

TEST(PosixNamesTest, TwoEntriesOfOneShiftJisFormAreAnErrorNamingBoth) {
  TestFolder folder;
  folder.Write(
      "\u301C"
      "SITE/X1.TXT",
      "a");
  folder.Write(
      "\uFF5E"
      "SITE/X1.TXT",
      "b");
  const std::string name = S("C:\\～SITE\\X1.TXT");
  // The file exists under both folders with one byte each, so a length of 1 would mean that one of
  // them had been chosen silently.
  EXPECT_EQ(folder.fs().FileLength(name), -1);  // a query answers "no", never picks
  std::string contents;
  Status s = folder.fs().ReadFile(name, &contents);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.file(), name);
  // The wave dash would read back as the other character, so the message shows its code point;
  // otherwise both folders would look the same to the user.
  EXPECT_NE(s.cause().find("\"<U+301C>SITE\" and \"" + S("～") + "SITE\""), std::string::npos)
      << s.ToString();
  // The check made ahead of use must give the very text that the read gives, so either may be
  // shown.
  EXPECT_EQ(folder.fs().CheckName(name).ToString(), s.ToString());
}

TEST(PosixNamesTest, EveryPlainFileIsCopiedUnderItsExactNativeName) {
  TestFolder folder;
  // Blanks at either end, characters outside Shift-JIS, one that reads back as another and bytes
  // that are not UTF-8: the copy has to carry the native bytes, not a converted name. Each file
  // holds its own name, so a mix-up shows in the contents.
  const char* plain[] = {"X1.TXT",       " X1.TXT",    "MEMO.TXT ",   "caf\xC3\xA9.jpg",
                         "a\u00A5b.txt", "\u301C.txt", "\xFF\xFE.bin"};
  for (const char* name : plain) folder.Write(std::string("SITE/") + name, name);
  folder.Write("SITE/.hidden", "h");
  folder.MakeFolder("SITE/SUB");
  // Link targets are relative to the link's own folder, so these two resolve inside SITE and the
  // third, below, to nothing.
  ASSERT_EQ(symlink("X1.TXT", folder.Native("SITE/to-file.txt").c_str()), 0);
  ASSERT_EQ(symlink("SUB", folder.Native("SITE/to-folder").c_str()), 0);
  ASSERT_EQ(symlink("gone.txt", folder.Native("SITE/caf\xC3\xA9-gone").c_str()), 0);
  folder.MakeFolder("OUT");

  std::vector<std::string> links;
  Status s = folder.fs().CopyPlainFiles(S("C:\\SITE\\"), "C:\\OUT\\", &links);
  ASSERT_TRUE(s.ok()) << s.ToString();
  for (const char* name : plain) EXPECT_EQ(folder.Read(std::string("OUT/") + name), name) << name;
  EXPECT_EQ(folder.Read("OUT/to-file.txt"), "X1.TXT");
  // Hidden files and real folders are passed over without a word, while a link to a folder or to
  // nothing is passed over and reported in links.
  for (const char* absent : {".hidden", "SUB", "to-folder", "caf\xC3\xA9-gone"})
    EXPECT_FALSE(folder.Has(std::string("OUT/") + absent)) << absent;
  // The order in which a folder lists its entries is not fixed.
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"C:\\SITE\\caf<U+00E9>-gone", "C:\\SITE\\to-folder"}));
}

TEST(PosixNamesTest, CopyRespellsAFileOfAnotherCaseInTheDestination) {
  TestFolder folder;
  folder.Write("SITE/X1.TXT", "new");
  folder.Write("OUT/x1.txt", "old");
  std::vector<std::string> links;
  ASSERT_TRUE(folder.fs().CopyPlainFiles("C:\\SITE", "C:\\OUT", &links).ok());
  EXPECT_EQ(folder.Read("OUT/X1.TXT"), "new");
  // On a case-sensitive disk the old spelling would otherwise stay beside the new one, and the two
  // would then be names alike but for case.
  EXPECT_FALSE(folder.Has("OUT/x1.txt"));
}

TEST(PosixNamesTest, NamesAlikeButForLetterCaseAreAnErrorBeforeAnyCopy) {
  struct Case {
    const char* first;
    const char* second;
    const char* named;  // both, as the message shows them
  } cases[] = {
      {"memo.txt", "MEMO.TXT", "MEMO.TXT|memo.txt"},
      {"\u301C.txt", "\uFF5E.txt", "<U+301C>.txt|～.txt"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.Write(std::string("SITE/") + c.first, "1");
    folder.Write(std::string("SITE/") + c.second, "2");
    // This file clashes with nothing, so its absence from OUT at the end shows that the names were
    // compared before the first copy.
    folder.Write("SITE/X1.TXT", "x");
    folder.MakeFolder("OUT");
    std::vector<std::string> links;
    Status s = folder.fs().CopyPlainFiles("C:\\SITE\\", "C:\\OUT\\", &links);
    ASSERT_FALSE(s.ok()) << c.first;
    std::string named = c.named;
    // For "MEMO.TXT|memo.txt" this gives "MEMO.TXT" and the next line "memo.txt". Each is searched
    // for alone, so their order in the message is free.
    std::string one = S(named.substr(0, named.find('|')).c_str());
    std::string other = S(named.substr(named.find('|') + 1).c_str());
    EXPECT_NE(s.ToString().find(one), std::string::npos) << s.ToString();
    EXPECT_NE(s.ToString().find(other), std::string::npos) << s.ToString();
    EXPECT_FALSE(folder.Has("OUT/X1.TXT")) << c.first;
  }
}

}  // namespace
}  // namespace ver4conv
