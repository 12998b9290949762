// Native names that the system's Shift-JIS names reach only by matching: characters that read
// back as others, names it cannot spell at all, and blanks at the ends. On both systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

// 〜 (U+301C) and − (U+2212) have the Shift-JIS forms of ～ and －, which read back as those.
TEST(NativeNamesTest, AFolderIsFoundByItsShiftJisForm) {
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
       "C:\\～site\\X1.TXT"},                  // the spelling itself, in another case
      {"\u73FE\u5834A", "C:\\現場a\\x1.txt"},  // no character of a shared form
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.Write(std::string(c.native) + "/X1.TXT", "data");
    EXPECT_EQ(folder.fs().FileLength(S(c.typed)), 4) << c.typed;
    EXPECT_TRUE(folder.fs().CheckName(S(c.typed)).ok()) << c.typed;
  }
}

// ア is 0x83 0x41 and ヂ is 0x83 0x61: their trail bytes look like "A" and "a", and folding them
// as letters would make the one name the other's folder.
TEST(NativeNamesTest, LetterCaseIsFoldedOnCharactersNeverOnTrailBytes) {
  TestFolder folder;
  folder.Write("\u30A2/X1.TXT", "data");
  EXPECT_EQ(folder.fs().FileLength(S("C:\\ア\\x1.txt")), 4);
  EXPECT_EQ(folder.fs().FileLength(S("C:\\ヂ\\X1.TXT")), -1);
  EXPECT_FALSE(folder.fs().Exists(S("C:\\ヂ")));
}

TEST(NativeNamesTest, TwoEntriesOfOneShiftJisFormAreAnErrorNamingBoth) {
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
  EXPECT_EQ(folder.fs().FileLength(name), -1);  // a query answers "no", never picks
  std::string contents;
  Status s = folder.fs().ReadFile(name, &contents);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.file(), name);
  EXPECT_NE(s.cause().find(S("\"<U+301C>SITE\" と \"～SITE\"")), std::string::npos) << s.ToString();
  EXPECT_EQ(folder.fs().CheckName(name).ToString(), s.ToString());
}

// Each pair of characters of one Shift-JIS form, beside each other in one folder: the name typed
// (whose native spelling is the second, as code page 932 reads the form back) still matches both
// and is an error, never the entry of its own spelling.
TEST(NativeNamesTest, EveryCharacterOfASharedFormStillMatchesItsTwin) {
  const char* pairs[][2] = {{"\u00A2", "\uFFE0"}, {"\u00A3", "\uFFE1"}, {"\u00AC", "\uFFE2"},
                            {"\u2014", "\u2015"}, {"\u2016", "\u2225"}, {"\u203E", "~"},
                            {"\u2212", "\uFF0D"}, {"\u301C", "\uFF5E"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair[0]) + " " + pair[1]);
    TestFolder folder;
    folder.Write(std::string("A") + pair[0] + "/X1.TXT", "a");
    folder.Write(std::string("A") + pair[1] + "/X1.TXT", "b");
    const std::string name = S(("C:\\A" + std::string(pair[1]) + "\\X1.TXT").c_str());
    EXPECT_FALSE(folder.fs().CheckName(name).ok());
    EXPECT_EQ(folder.fs().FileLength(name), -1);
  }
}

TEST(NativeNamesTest, EveryPlainFileIsCopiedUnderItsExactNativeName) {
  TestFolder folder;
  const char* plain[] = {"X1.TXT", " X1.TXT", "caf\xC3\xA9.jpg", "a\u00A5b.txt", "\u301C.txt"};
  for (const char* name : plain) folder.Write(std::string("SITE/") + name, name);
  folder.Write("SITE/.hidden", "h");
  folder.Hide("SITE/.hidden");
  folder.MakeFolder("SITE/SUB");
  folder.MakeFolder("OUT");

  std::vector<std::string> links;
  Status s = folder.fs().CopyPlainFiles(S("C:\\SITE\\"), "C:\\OUT\\", &links);
  ASSERT_TRUE(s.ok()) << s.ToString();
  std::vector<std::string> expected(std::begin(plain), std::end(plain));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Spellings("OUT"), expected);
  for (const char* name : plain) EXPECT_EQ(folder.Read(std::string("OUT/") + name), name) << name;
  EXPECT_TRUE(links.empty());

  // The listing leaves out what the system cannot name, and names 〜 by its Shift-JIS form.
  std::vector<std::string> names;
  ASSERT_TRUE(folder.fs().ListPlainFiles("C:\\OUT", &names).ok());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{" X1.TXT", "X1.TXT", S("～.txt")}));
}

TEST(NativeNamesTest, CopyRespellsAFileOfAnotherCaseInTheDestination) {
  TestFolder folder;
  folder.Write("SITE/X1.TXT", "new");
  folder.Write("OUT/x1.txt", "old");
  std::vector<std::string> links;
  ASSERT_TRUE(folder.fs().CopyPlainFiles("C:\\SITE", "C:\\OUT", &links).ok());
  EXPECT_EQ(folder.Spellings("OUT"), std::vector<std::string>{"X1.TXT"});
  EXPECT_EQ(folder.Read("OUT/X1.TXT"), "new");
}

TEST(NativeNamesTest, NamesOfOneShiftJisFormAreAnErrorBeforeAnyCopy) {
  TestFolder folder;
  folder.Write("SITE/\u301C.txt", "1");
  folder.Write("SITE/\uFF5E.txt", "2");
  folder.Write("SITE/X1.TXT", "x");
  folder.MakeFolder("OUT");
  std::vector<std::string> links;
  Status s = folder.fs().CopyPlainFiles("C:\\SITE\\", "C:\\OUT\\", &links);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.ToString().find("<U+301C>.txt"), std::string::npos) << s.ToString();
  EXPECT_NE(s.ToString().find(S("～.txt")), std::string::npos) << s.ToString();
  EXPECT_TRUE(folder.Spellings("OUT").empty());
}

}  // namespace
}  // namespace ver4conv
