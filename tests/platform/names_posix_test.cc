// Native names on POSIX that Windows programs cannot make: links among the files of a folder,
// bytes that are no UTF-8, a blank at the end, and names alike but for letter case.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/native_names_posix.h"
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

// A name looked up as spelt skips the look at its neighbours only when none of its characters
// has a Shift-JIS form that another character has too: every such pair the conversion gives, in
// the plane where code page 932 has its characters, is known as one.
TEST(PosixNamesTest, EveryCharacterThatSharesItsShiftJisFormIsKnown) {
  std::map<std::string, std::vector<std::string>> by_form;
  for (uint32_t code = 0x20; code < 0x10000; ++code) {
    if (code >= 0xD800 && code < 0xE000) continue;
    std::string utf8;
    if (code < 0x80) {
      utf8 = std::string(1, static_cast<char>(code));
    } else if (code < 0x800) {
      utf8 = {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
              static_cast<char>(0x80 | (code & 0x3F))};
    }
    std::string sjis;
    if (Utf8ToSjis(utf8, &sjis).ok() && !sjis.empty()) by_form[sjis].push_back(utf8);
  }
  size_t shared = 0;
  for (const auto& [form, characters] : by_form) {
    if (characters.size() < 2) continue;
    ++shared;
    for (const std::string& c : characters) EXPECT_FALSE(NeedsNoNeighbours("A" + c)) << c;
  }
  EXPECT_GE(shared, 8u);  // the look-alikes and ‾ with "~"
  for (const char* name : {"X1.TXT", "\u73FE\u5834\u30C7\u30FC\u30BF", "\uFF21\uFF11"})
    EXPECT_TRUE(NeedsNoNeighbours(name)) << name;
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
