#include "soil/held_dictionary.h"

#include <gtest/gtest.h>

#include "base/trim.h"
#include "platform/encoding.h"
#include "support/memory_file_system.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

// A line of MAJIRI.TXT or SHITU.TXT as the old release writes it.
std::string Line3(int code, const char* name = "X") {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, " %03d,%-20s,    ,    ,    ,  10\r\n", code, name);
  return buffer;
}
std::string Added3(const char* code, const std::string& padded_name) {
  return std::string(" ") + code + "," + padded_name + ",    ,    ,    ,    \r\n";
}

class DictionaryAdditionTest : public ::testing::Test {
 protected:
  std::string Add(SoilDictionary d, const std::string& term, Status* status = nullptr) {
    std::string code;
    Status s = AddDictionaryEntry(folder_.fs(), "C:\\OLD\\", d, term, &code);
    if (status)
      *status = s;
    else
      EXPECT_TRUE(s.ok()) << s.ToString();
    return code;
  }
  std::string Majiri() { return folder_.Read("OLD/MAJIRI.TXT"); }

  testing::TestFolder folder_;
};

TEST_F(DictionaryAdditionTest, NewLineGoesBeforeTheThreshold) {
  std::string low;
  for (int c = 1; c <= 150; ++c) low += Line3(c);
  folder_.Write("OLD/MAJIRI.TXT", low + Line3(400));
  EXPECT_EQ(Add(SoilDictionary::kMajiri, "AB"), "200");
  std::string with_200 = low + Added3("200", "AB" + std::string(18, ' ')) + Line3(400);
  EXPECT_EQ(Majiri(), with_200);
  EXPECT_FALSE(folder_.Has("OLD/MAJIRI.TMP"));

  folder_.Write("OLD/MAJIRI.TXT", low + Line3(215) + Line3(400));
  EXPECT_EQ(Add(SoilDictionary::kMajiri, "CD"), "216");
  EXPECT_EQ(Majiri(), low + Line3(215) + Added3("216", "CD" + std::string(18, ' ')) + Line3(400));
}

TEST_F(DictionaryAdditionTest, EndFloorEmptyLineAndLastLineWithoutLineEnd) {
  struct Case {
    std::string before, term, code, after;
  } cases[] = {
      // no line at or above the threshold: appended, and the last line gains its CR LF
      {Line3(101) + " 102,Y,    ,    ,    ,  10", "T", "200",
       Line3(101) + " 102,Y,    ,    ,    ,  10\r\n" + Added3("200", "T" + std::string(19, ' '))},
      // an end-of-file mark after the last line stays the last byte
      {Line3(101) + "\x1A", "T", "200",
       Line3(101) + Added3("200", "T" + std::string(19, ' ')) + "\x1A"},
      {Line3(101) + Line3(400) + "\x1A", "T", "200",
       Line3(101) + Added3("200", "T" + std::string(19, ' ')) + Line3(400) + "\x1A"},
      // an empty dictionary
      {"", "T", "200", Added3("200", "T" + std::string(19, ' '))},
      // the first line already at the threshold
      {Line3(410), "T", "200", Added3("200", "T" + std::string(19, ' ')) + Line3(410)},
      // an empty line counts as code 0 just before the insertion point
      {Line3(250) + "\r\n" + Line3(400), "T", "200",
       Line3(250) + "\r\n" + Added3("200", "T" + std::string(19, ' ')) + Line3(400)},
      // 399 reached: 400 is written when no line has it
      {Line3(399), "T", "400", Line3(399) + Added3("400", "T" + std::string(19, ' '))},
  };
  for (const Case& c : cases) {
    folder_.Write("OLD/MAJIRI.TXT", c.before);
    EXPECT_EQ(Add(SoilDictionary::kMajiri, c.term), c.code);
    EXPECT_EQ(Majiri(), c.after);
  }
}

TEST_F(DictionaryAdditionTest, KishituCodesHaveFourDigitsAndNoLeadingBlank) {
  folder_.Write("OLD/KISHITU.TXT", "1010,A,,,,\r\n5010,B,,,,\r\n");
  EXPECT_EQ(Add(SoilDictionary::kKishitu, S("細かい砂")), "2000");
  EXPECT_EQ(folder_.Read("OLD/KISHITU.TXT"), "1010,A,,,,\r\n2000," + S("細かい砂") +
                                                 std::string(12, ' ') +
                                                 ",    ,    ,    ,    \r\n5010,B,,,,\r\n");
  folder_.Write("OLD/KISHITU.TXT", "3999,A,,,,\r\n");
  EXPECT_EQ(Add(SoilDictionary::kKishitu, "Z"), "4000");
}

TEST_F(DictionaryAdditionTest, TermsAreFittedInTwentyBytes) {
  folder_.Write("OLD/SHITU.TXT", "");
  Add(SoilDictionary::kShitu, S("砂砂砂砂砂砂砂砂"));          // 16 bytes: 4 blanks after it
  Add(SoilDictionary::kShitu, S("粘粘粘粘粘粘粘粘粘粘粘粘"));  // 24 bytes: its first 10 characters
  Add(SoilDictionary::kShitu, S("A粘粘粘粘粘粘粘粘粘粘"));     // 21 bytes: never half a character
  EXPECT_EQ(folder_.Read("OLD/SHITU.TXT"), Added3("200", S("砂砂砂砂砂砂砂砂") + "    ") +
                                               Added3("201", S("粘粘粘粘粘粘粘粘粘粘")) +
                                               Added3("202", S("A粘粘粘粘粘粘粘粘粘") + " "));
  for (std::string line : {std::string("200"), std::string("201"), std::string("202")}) {
    size_t at = folder_.Read("OLD/SHITU.TXT").find(" " + line + ",");
    EXPECT_EQ(folder_.Read("OLD/SHITU.TXT").substr(at, 47).substr(45, 2), "\r\n") << line;
  }
}

// A second line with a code that stands already would make the old release show the wrong soil.
TEST_F(DictionaryAdditionTest, FullRangeIsRefusedAndTheDictionaryKept) {
  const std::string full = Line3(399) + Line3(400);
  folder_.Write("OLD/MAJIRI.TXT", full);
  Status s;
  Add(SoilDictionary::kMajiri, "T", &s);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.file(), "C:\\OLD\\MAJIRI.TXT");
  EXPECT_NE(s.cause().find(Sjis("コードの範囲がいっぱいです")), std::string::npos);
  EXPECT_EQ(Majiri(), full);

  folder_.Write("OLD/KISHITU.TXT", "3999,A,,,,\r\n");
  EXPECT_EQ(Add(SoilDictionary::kKishitu, "B"), "4000");
  Add(SoilDictionary::kKishitu, "C", &s);  // the next one would be 4000 again
  EXPECT_FALSE(s.ok());

  // A code far below the range (no int holds it) gives the first code of the range.
  folder_.Write("OLD/KISHITU.TXT", "-9e9,A,,,,\r\n");
  EXPECT_EQ(Add(SoilDictionary::kKishitu, "B"), "2000");

  // Out of order: the first code of the range stands after the insertion point.
  folder_.Write("OLD/KISHITU.TXT", "5010,A,,,,\r\n2000,B,,,,\r\n");
  Add(SoilDictionary::kKishitu, "C", &s);
  EXPECT_FALSE(s.ok());
}

TEST_F(DictionaryAdditionTest, ATermThatIsNotShiftJisIsRefusedAndTheDictionaryKept) {
  folder_.Write("OLD/MAJIRI.TXT", Line3(101) + Line3(400));
  for (const std::string& term : {S("礫混じり") + "\x83", std::string("\xE7\xA0\x82")}) {
    Status s;
    Add(SoilDictionary::kMajiri, term, &s);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.file(), "C:\\OLD\\MAJIRI.TXT");
    EXPECT_EQ(Majiri(), Line3(101) + Line3(400));
  }
}

TEST_F(DictionaryAdditionTest, MissingDictionaryIsAnError) {
  Status s;
  Add(SoilDictionary::kShitu, "T", &s);
  EXPECT_EQ(s.ToString(), "C:\\OLD\\SHITU.TXT: " + testing::MissingFolderCause());
  EXPECT_FALSE(folder_.Has("OLD/SHITU.TXT"));
}

// Whatever step of the rewrite fails, the dictionary shared by every data set stays as it was
// and no temporary copy is left behind.
TEST_F(DictionaryAdditionTest, FailedRewriteLeavesTheDictionaryUnchanged) {
  const std::string before = Line3(101) + Line3(400);
  using testing::FsOperation;
  for (FsOperation failing :
       {FsOperation::kReadFile, FsOperation::kLinkTarget, FsOperation::kNewWritableFile,
        FsOperation::kAppend, FsOperation::kSync, FsOperation::kClose, FsOperation::kReplaceFile}) {
    testing::MemoryFileSystem fs;
    fs.AddFile("C:\\OLD\\MAJIRI.TXT", before);
    fs.AddFault(testing::Fault::NthCall(1, {failing}));
    std::string code;
    Status s = AddDictionaryEntry(fs, "C:\\OLD\\", SoilDictionary::kMajiri, "T", &code);
    EXPECT_FALSE(s.ok()) << testing::OperationName(failing);
    EXPECT_NE(s.file().find("C:\\OLD\\MAJIRI."), std::string::npos) << s.ToString();
    EXPECT_EQ(fs.Contents("C:\\OLD\\MAJIRI.TXT"), before) << testing::OperationName(failing);
    EXPECT_FALSE(fs.Contents("C:\\OLD\\MAJIRI.TMP")) << testing::OperationName(failing);
  }
  // On the real disk: a folder standing where the copy must be written.
  folder_.Write("OLD/MAJIRI.TXT", before);
  folder_.MakeFolder("OLD/MAJIRI.TMP");
  Status s;
  Add(SoilDictionary::kMajiri, "T", &s);
  EXPECT_EQ(s.ToString(), "C:\\OLD\\MAJIRI.TMP: " + testing::FolderInTheWayCause());
  EXPECT_EQ(Majiri(), before);
}

// A term read from a quoted field may hold what would end its field or its line: written raw, it
// would shift every later field and no run could read the dictionary again.
TEST_F(DictionaryAdditionTest, TermsThatWouldBreakTheLineAreMadeSafe) {
  struct Case {
    std::string term, stored;
  } cases[] = {
      {"A,B", S("A，B")},
      {"\"A", S("”A")},
      {" \"A\"", S(" ”A”")},
      {"A\r\nB\tC", "A  B C"},
      {S("表,土"), S("表，土")},                                // 0x5C trail byte of 表 stays
      {S("砂砂砂砂砂砂砂砂砂砂,"), S("砂砂砂砂砂砂砂砂砂砂")},  // made safe before the cut
  };
  for (const Case& c : cases) {
    folder_.Write("OLD/MAJIRI.TXT", Line3(101) + Line3(400));
    EXPECT_EQ(Add(SoilDictionary::kMajiri, c.term), "200");
    std::string padded = c.stored + std::string(20 - c.stored.size(), ' ');
    EXPECT_EQ(Majiri(), Line3(101) + Added3("200", padded) + Line3(400)) << c.term;
    EXPECT_EQ(AddedEntryName(c.term), TrimBlanks(c.stored));
    EXPECT_EQ(Add(SoilDictionary::kMajiri, "T"), "201");  // and the dictionary still reads
  }
}

// The copy must read back as the old entries plus one; a line end inside a quoted name would be
// rewritten, and the dictionary would then read differently.
TEST_F(DictionaryAdditionTest, CopyThatReadsDifferentlyIsNotUsed) {
  const std::string before = Line3(101) + " 102,\"A\rB\",    ,    ,    ,  10\r\n" + Line3(400);
  folder_.Write("OLD/MAJIRI.TXT", before);
  Status s;
  Add(SoilDictionary::kMajiri, "T", &s);
  EXPECT_EQ(s.file(), "C:\\OLD\\MAJIRI.TXT");
  EXPECT_EQ(Majiri(), before);
  EXPECT_FALSE(folder_.Has("OLD/MAJIRI.TMP"));

  folder_.Write("OLD/MAJIRI.TXT", Line3(101) + " 102,Y");  // an entry cut short
  Add(SoilDictionary::kMajiri, "T", &s);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(Majiri(), Line3(101) + " 102,Y");
}

TEST_F(DictionaryAdditionTest, LeftoverCopyIsOverwritten) {
  folder_.Write("OLD/MAJIRI.TXT", Line3(101));
  folder_.Write("OLD/MAJIRI.TMP", "left over from a crash");
  EXPECT_EQ(Add(SoilDictionary::kMajiri, "T"), "200");
  EXPECT_EQ(Majiri(), Line3(101) + Added3("200", "T" + std::string(19, ' ')));
  EXPECT_FALSE(folder_.Has("OLD/MAJIRI.TMP"));
}

}  // namespace
}  // namespace ver4conv
