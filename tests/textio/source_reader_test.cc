#include "textio/source_reader.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"
#include "textio/line_writer.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

class SourceReaderTest : public ::testing::Test {
 protected:
  // Opens a file holding `bytes` and reads records of `fields` fields until the end mark.
  std::vector<std::vector<std::string>> ReadAll(const std::string& bytes, int fields) {
    folder_.Write("X.TXT", bytes);
    std::vector<std::vector<std::string>> records;
    EXPECT_TRUE(Opens("C:\\X.TXT"));
    for (;;) {
      reader_.ReadSourceRecord(fields, 2);
      if (reader_.RecordMark(2) == SourceEndMark) break;
      records.emplace_back(reader_.FieldBuffer().begin() + 1,
                           reader_.FieldBuffer().begin() + 1 + fields);
    }
    Status closed = reader_.CloseSourceChannel();
    EXPECT_TRUE(closed.ok()) << closed.ToString();
    return records;
  }

  // True when the file was opened; a failure to read fails the test.
  bool Opens(const std::string& name) {
    bool opened = false;
    Status s = reader_.OpenSourceFile(name, &opened);
    EXPECT_TRUE(s.ok()) << s.ToString();
    return opened;
  }

  using Records = std::vector<std::vector<std::string>>;
  TestFolder folder_;
  SourceReader reader_{folder_.fs()};
};

TEST_F(SourceReaderTest, MissingFileIsSkippedAndNothingCreated) {
  EXPECT_FALSE(Opens("C:\\X4.TXT"));
  EXPECT_FALSE(folder_.Has("X4.TXT"));
  reader_.ReadSourceRecord(4, 2);
  EXPECT_EQ(reader_.RecordMark(2), SourceEndMark);
}

// What becomes of an empty Ver4 file is the conversion's to say: it may lie in the source.
TEST_F(SourceReaderTest, EmptyFileIsSkippedAndLeft) {
  folder_.Write("X4.TXT", "");
  EXPECT_FALSE(Opens("C:\\X4.TXT"));
  EXPECT_TRUE(folder_.Has("X4.TXT"));
}

TEST_F(SourceReaderTest, FolderOfThatNameIsNoSourceFile) {
  folder_.MakeFolder("X4.TXT");
  EXPECT_FALSE(Opens("C:\\X4.TXT"));
  EXPECT_TRUE(folder_.Has("X4.TXT"));
}

TEST_F(SourceReaderTest, OneByteFileHoldsNoRecord) {
  EXPECT_EQ(ReadAll("\n", 4), Records{});
  EXPECT_EQ(ReadAll("\x1a", 4), Records{});
}

TEST_F(SourceReaderTest, RecordsEndAtTheEndMark) {
  EXPECT_EQ(ReadAll("1,2\r\n3,4\r\n", 2), (Records{{"1", "2"}, {"3", "4"}}));
  // One stray byte after the final CR LF is no record.
  EXPECT_EQ(ReadAll("1,2\r\n3,4\r\n\x1a", 2), (Records{{"1", "2"}, {"3", "4"}}));
  // Lone LF line ends, as files saved on other systems have.
  EXPECT_EQ(ReadAll("1,2\n3,4\n", 2), (Records{{"1", "2"}, {"3", "4"}}));
}

// Whatever stands after the last data of a file without being data (empty lines, lines of
// blanks, end-of-file marks) gives no further record; before, two trailing CR LF built one from
// the slots earlier reads had left.
TEST_F(SourceReaderTest, NothingAfterTheLastDataIsARecord) {
  struct Case {
    const char* tail;
  } cases[] = {{"\r\n"},       {"\r\n\r\n"}, {"\r\n\r\n\r\n"}, {"\r\n\x1a\x1a"}, {"\r\n\r\n\x1a"},
               {"\r\n  \r\n"}, {"\n\n"},     {"\x1a"},         {"\r\n\x1a\r\n"}, {""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(std::string("1,2\r\n3,4") + c.tail, 2), (Records{{"1", "2"}, {"3", "4"}}))
        << ::testing::PrintToString(std::string(c.tail));
  }
  // A file of such bytes alone holds no record at all.
  for (const char* only : {"\r\n", "\r\n\r\n", "  \r\n\x1a"})
    EXPECT_EQ(ReadAll(only, 1), Records{}) << ::testing::PrintToString(std::string(only));
  // Inside the data they stay what they are: an empty line is an empty field.
  EXPECT_EQ(ReadAll("1,2\r\n\r\n3\r\n", 2), (Records{{"1", "2"}, {"", "3"}}));
}

// A surplus "," on the last line would begin a record of nothing but empty fields: a record is
// begun only by data. Empty fields inside a record, and a record of data after them, stay.
TEST_F(SourceReaderTest, EmptySurplusFieldsAtTheEndBeginNoRecord) {
  struct Case {
    const char* bytes;
    Records records;
  } cases[] = {
      {"1,1.00,,s,\r\n", {{"1", "1.00", "", "s"}}},
      {"1,1.00,,s, ,,\r\n\x1a", {{"1", "1.00", "", "s"}}},
      {"1,1.00,,s,", {{"1", "1.00", "", "s"}}},
      {"1,1.00,,s\r\n,,,,\r\n", {{"1", "1.00", "", "s"}}},
      {"1,1.00,,\r\n", {{"1", "1.00", "", ""}}},
      {"1,1.00,,s,2\r\n", {{"1", "1.00", "", "s"}, {"2", "", "", ""}}},
      {"1,1.00,,s,\"\"\r\n", {{"1", "1.00", "", "s"}, {"", "", "", ""}}},
      {",,,,\r\n", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadAll(c.bytes, 4), c.records) << ::testing::PrintToString(std::string(c.bytes));
}

// A record that the end of the file cuts short gets empty fields, never the values that an
// earlier record or an earlier file left in FieldBuffer.
TEST_F(SourceReaderTest, RecordCutShortCarriesNoEarlierValues) {
  ReadAll("a,b,c,d,e,f\r\n", 6);
  EXPECT_EQ(ReadAll("1,2,3,4,5,6\r\n7,8\r\n\r\n", 6),
            (Records{{"1", "2", "3", "4", "5", "6"}, {"7", "8", "", "", "", ""}}));
}

TEST_F(SourceReaderTest, RecordsDoNotAlignToLines) {
  EXPECT_EQ(ReadAll("1,2,3,4,5\r\n6,7,8\r\n", 4),
            (Records{{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}));
  // A run of empty fields goes on into the next record.
  EXPECT_EQ(ReadAll("a,,,,,b,c\r\n", 3), (Records{{"a", "", ""}, {"", "", "b"}, {"c", "", ""}}));
}

TEST_F(SourceReaderTest, InputStyleFields) {
  EXPECT_EQ(ReadAll("\"A,B\",C\r\n", 2), (Records{{"A,B", "C"}}));
  EXPECT_EQ(ReadAll("  ABC   ,\"  ABC   \"\r\n", 2), (Records{{"ABC", "  ABC   "}}));
  EXPECT_EQ(ReadAll("a,,b,\r\n", 4), (Records{{"a", "", "b", ""}}));
  EXPECT_EQ(ReadAll("\"q\"  junk,x\r\n", 2), (Records{{"q", "x"}}));
  EXPECT_EQ(ReadAll(S("  砂と粘土の互層 ,") + "1\r\n", 2), (Records{{S("砂と粘土の互層"), "1"}}));
}

TEST_F(SourceReaderTest, RecordMarkIsTheReadPosition) {
  folder_.Write("X.TXT", "1,2\r\n3,4\r\n");
  ASSERT_TRUE(Opens("C:\\X.TXT"));
  reader_.ReadSourceRecord(2, 2);
  EXPECT_EQ(reader_.RecordMark(2), 1);
  reader_.ReadSourceRecord(2, 2);
  EXPECT_EQ(reader_.RecordMark(2), 6);
}

TEST_F(SourceReaderTest, SlotsAboveTheFieldCountKeepEarlierValues) {
  std::string wide;
  for (int i = 1; i <= 68; ++i) wide += (i > 1 ? "," : "") + std::to_string(i);
  ReadAll(wide + "\r\n", 68);
  ReadAll("a,b,c,d\r\n", 4);
  EXPECT_EQ(reader_.FieldBuffer()[4], "d");
  // A run of empty fields ends with the record (data must follow: empty fields alone begin none).
  ReadAll(",,,,,,,,,,x\r\n", 4);
  EXPECT_EQ(reader_.FieldBuffer()[4], "");
  EXPECT_EQ(reader_.FieldBuffer()[5], "5");
  EXPECT_EQ(reader_.FieldBuffer()[5], "5");
  EXPECT_EQ(reader_.FieldBuffer()[68], "68");
}

TEST(LineWriterTest, ItemsAreWrittenAsTheyStand) {
  TestFolder folder;
  std::unique_ptr<LineWriter> out;
  ASSERT_TRUE(LineWriter::Open(folder.fs(), "C:\\N1.txt", &out).ok());
  out->Print({"A", ",", "B"});
  out->PrintLine({"C"});
  out->PrintLine({""});
  out->PrintLine({"  1", ",", S("砂")});
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(folder.Read("N1.txt"), "A,BC\r\n\r\n  1," + S("砂") + "\r\n");
}

// Lines are gathered and handed over in pieces: lines of every length, one longer than the
// whole buffer among them, come out whole and in order wherever the pieces end.
TEST(LineWriterTest, LinesOfAnyLengthComeOutWholeAndInOrder) {
  TestFolder folder;
  std::unique_ptr<LineWriter> out;
  ASSERT_TRUE(LineWriter::Open(folder.fs(), "C:\\N1.txt", &out).ok());
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    // Every short length, and lengths up to some thousand bytes.
    size_t length = static_cast<size_t>(i % 2 == 0 ? i % 41 : i * 37 % 3001);
    std::string item(length, static_cast<char>('a' + i % 26));
    if (length > 1) item.back() = '!';
    if (i == 1500) item.assign(150000, '#');
    out->Print({std::to_string(i), ","});
    out->PrintLine({item, std::string_view(), ";"});
    expected += std::to_string(i) + "," + item + ";\r\n";
  }
  ASSERT_TRUE(out->Close().ok());
  EXPECT_TRUE(folder.Read("N1.txt") == expected);
}

}  // namespace
}  // namespace ver4conv
