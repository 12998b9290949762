// Ver4 files larger than the reader's buffer: what is read from the file piece by piece must be
// exactly what reading the whole text gives, wherever the pieces are cut, and a read that fails
// part way must stop the conversion naming the file.
#include <gtest/gtest.h>

#include "conversions/conversion.h"
#include "support/memory_file_system.h"
#include "support/test_folder.h"
#include "textio/source_reader.h"

namespace ver4conv {
namespace {

using testing::S;

struct Record {
  int32_t mark;
  std::vector<std::string> fields;
  bool operator==(const Record&) const = default;
};

// The records of `text` read whole, as the reader did before it read in pieces.
std::vector<Record> RecordsOfWholeText(const std::string& text, int fields) {
  TextInput input(text);
  std::vector<Record> records;
  while (!input.AtEnd()) {
    Record record{static_cast<int32_t>(input.ReadPosition()), {}};
    for (int i = 0; i < fields; ++i) {
      std::string field;
      if (!input.ReadField(&field)) field.clear();
      record.fields.push_back(field);
    }
    records.push_back(record);
  }
  return records;
}

// The records of the file `name` read through the source reader; its close must succeed.
std::vector<Record> RecordsThroughReader(FileSystem& fs, const std::string& name, int fields) {
  SourceReader reader(fs);
  bool opened = false;
  Status s = reader.OpenSourceFile(name, &opened);
  EXPECT_TRUE(s.ok() && opened) << s.ToString();
  std::vector<Record> records;
  for (;;) {
    reader.ReadSourceRecord(fields, 2);
    if (reader.RecordMark(2) == SourceEndMark) break;
    records.push_back({reader.RecordMark(2),
                       std::vector<std::string>(reader.FieldBuffer().begin() + 1,
                                                reader.FieldBuffer().begin() + 1 + fields)});
  }
  s = reader.CloseSourceChannel();
  EXPECT_TRUE(s.ok()) << s.ToString();
  return records;
}

// Records of every kind of field and line end, the first one `shift` bytes longer, so that over
// the shifts the buffer's edge falls at every byte of a record: inside a plain field, a quoted
// one, a two-byte character, a run of blanks, between CR and LF, on a comma. `expected` gets the
// records as they must be read.
std::string RecordsShiftedBy(int shift, size_t at_least, std::vector<Record>* expected = nullptr) {
  const char* const ends[] = {"\r\n", "\r", "\n"};
  std::vector<Record> records;
  std::string first(static_cast<size_t>(shift), 'x');
  std::string text = first + ",0,\"a\",b\r\n";
  records.push_back({1, {first, "0", "a", "b"}});
  for (int i = 0; text.size() < at_least; ++i) {
    int32_t mark = static_cast<int32_t>(text.size() + 1);
    text += "  " + std::to_string(i) + "," + std::string(i % 19, ' ') + "1.50" +
            std::string(i * 7 % 23, ' ') + ",\"quoted, text\"  tail," + S("砂と粘土の互層") +
            ends[i % 3];
    records.push_back({mark, {std::to_string(i), "1.50", "quoted, text", S("砂と粘土の互層")}});
  }
  records.push_back({static_cast<int32_t>(text.size() + 1), {"last", "1", "2", "3"}});
  if (expected) *expected = records;
  return text + "last,1,2,3\r\n";
}

TEST(StreamedSourceTest, FieldsAcrossTheBufferEdgeReadAsFromTheWholeText) {
  testing::TestFolder folder;
  for (int shift = 0; shift < 60; ++shift) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    std::vector<Record> expected;
    std::string text = RecordsShiftedBy(shift, 2 * kReadChunkSize + 100, &expected);
    folder.Write("X1.TXT", text);
    ASSERT_EQ(RecordsOfWholeText(text, 4), expected);
    ASSERT_EQ(RecordsThroughReader(folder.fs(), "C:\\X1.TXT", 4), expected);
  }
}

// Passing over records finds where each begins exactly as reading them does, wherever the
// buffer's edge falls, and a reader opened at one of those places reads on from there as the
// whole file's reader does.
TEST(StreamedSourceTest, RecordsPassedOverAndPiecesReadAsTheWholeFile) {
  testing::TestFolder folder;
  for (int shift = 0; shift < 60; shift += 7) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    folder.Write("X1.TXT", RecordsShiftedBy(shift, 2 * kReadChunkSize + 100) + ",,\r\n \x1a");
    const std::vector<Record> expected = RecordsThroughReader(folder.fs(), "C:\\X1.TXT", 4);
    SourceReader scanner(folder.fs());
    bool opened = false;
    ASSERT_TRUE(scanner.OpenSourceFile("C:\\X1.TXT", &opened, SourceText::kShiftJis).ok());
    std::vector<int32_t> starts;
    for (int64_t at = scanner.SourcePosition(); scanner.SkipSourceRecord(4);
         at = scanner.SourcePosition())
      starts.push_back(static_cast<int32_t>(at));
    ASSERT_EQ(starts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(starts[i], expected[i].mark) << i;

    SourceReader piece(folder.fs());
    for (size_t i = 0; i < expected.size(); i += 37) {
      ASSERT_TRUE(piece.OpenSourcePieceOf(scanner, starts[i], static_cast<int>(i)).ok());
      for (size_t k = i; k < std::min(i + 40, expected.size()); ++k) {
        piece.ReadSourceRecord(4, 2);
        ASSERT_EQ(piece.RecordMark(2), expected[k].mark);
        ASSERT_EQ(std::vector<std::string>(piece.FieldBuffer().begin() + 1,
                                           piece.FieldBuffer().begin() + 5),
                  expected[k].fields);
      }
      if (i + 40 >= expected.size()) {
        piece.ReadSourceRecord(4, 2);
        EXPECT_EQ(piece.RecordMark(2), SourceEndMark);
      }
      EXPECT_TRUE(piece.CloseSourceChannel().ok());
    }
    EXPECT_TRUE(scanner.CloseSourceChannel().ok());
  }
}

TEST(StreamedSourceTest, FieldAndLineLongerThanTheBuffer) {
  testing::TestFolder folder;
  const std::string long_field(3 * kReadChunkSize + 5, 'A');
  const std::string first_line = "1," + long_field + "   ,\"" + long_field + "\"\r\n";
  folder.Write("X1.TXT", first_line + "short,2,3\r\n");
  std::vector<Record> records = RecordsThroughReader(folder.fs(), "C:\\X1.TXT", 3);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"1", long_field, long_field}));
  EXPECT_EQ(records[1].fields, (std::vector<std::string>{"short", "2", "3"}));
  EXPECT_EQ(records[1].mark, static_cast<int32_t>(first_line.size() + 1));

  folder.Write("titl01.txt", long_field + "\r\nsecond\r\n");
  SourceReader reader(folder.fs());
  bool opened = false;
  ASSERT_TRUE(reader.OpenSourceFile("C:\\titl01.txt", &opened).ok() && opened);
  std::string line;
  ASSERT_TRUE(reader.SourceChannel()->ReadLine(&line));
  EXPECT_EQ(line, long_field);
  ASSERT_TRUE(reader.SourceChannel()->ReadLine(&line));
  EXPECT_EQ(line, "second");
  EXPECT_TRUE(reader.SourceAtEnd());
  EXPECT_TRUE(reader.CloseSourceChannel().ok());
}

// The filler after the last data is read as one CR LF however far back it reaches, also when it
// begins in one piece of the file and goes on over several.
TEST(StreamedSourceTest, EndFillerAcrossTheBufferEdge) {
  testing::TestFolder folder;
  std::string data = RecordsShiftedBy(0, kReadChunkSize - 30);
  data.resize(data.size() - 2);  // the last data byte, then the filler
  std::string filler;
  while (filler.size() < 3 * kReadChunkSize) filler += " \r\n\x1a\n  \r";
  folder.Write("X1.TXT", data + filler);
  SourceReader reader(folder.fs());
  bool opened = false;
  ASSERT_TRUE(reader.OpenSourceFile("C:\\X1.TXT", &opened).ok() && opened);
  EXPECT_EQ(reader.SourceChannel()->Length(), static_cast<int64_t>(data.size() + 2));
  (void)reader.CloseSourceChannel();
  EXPECT_EQ(RecordsThroughReader(folder.fs(), "C:\\X1.TXT", 4),
            RecordsOfWholeText(data + "\r\n", 4));

  // Filler alone, more of it than the reader looks at in one piece: no record at all.
  folder.Write("X4.TXT", filler);
  EXPECT_TRUE(RecordsThroughReader(folder.fs(), "C:\\X4.TXT", 4).empty());
}

TEST(StreamedSourceTest, ReadFailingPartWayStopsTheConversionNamingTheFile) {
  testing::MemoryFileSystem fs;
  const std::string text = RecordsShiftedBy(0, 3 * kReadChunkSize);
  fs.AddFile("C:\\OUT\\X9.TXT", text);
  // The first read looks at the end of the file, the next two bring the first two pieces.
  fs.AddFault(testing::Fault::NthCall(4, {testing::FsOperation::kRead}));

  SourceReader reader(fs);
  bool opened = false;
  ASSERT_TRUE(reader.OpenSourceFile("C:\\OUT\\X9.TXT", &opened).ok() && opened);
  int records = 0;
  for (;; ++records) {
    reader.ReadSourceRecord(4, 2);
    if (reader.RecordMark(2) == SourceEndMark) break;
  }
  EXPECT_LT(records, static_cast<int>(RecordsOfWholeText(text, 4).size()));
  Status s = reader.CloseSourceChannel();
  EXPECT_EQ(s.ToString(), "C:\\OUT\\X9.TXT: injected failure");

  // Through the conversion contract: the run fails naming the file, which is kept.
  fs.AddFault(testing::Fault::NthCall(4, {testing::FsOperation::kRead}));
  SoilDictionaries dictionaries;
  ConversionContext ctx{fs, "C:\\OUT", dictionaries};
  int converted = 0;
  s = RunConversion(ctx, "X9.TXT", 4, {"N9.txt"}, [&](ConversionContext&, Outputs& out) {
    out[0]->PrintLine({"line"});
    ++converted;
    return Status::Ok();
  });
  EXPECT_EQ(s.ToString(), "C:\\OUT\\X9.TXT: injected failure");
  EXPECT_GT(converted, 0);
  EXPECT_TRUE(fs.Contents("C:\\OUT\\X9.TXT"));
}

// The opening looks at the end of the file first: a failure there is the opening's own.
TEST(StreamedSourceTest, ReadFailingAtTheOpeningIsItsError) {
  testing::MemoryFileSystem fs;
  fs.AddFile("C:\\OUT\\X9.TXT", "1,2\r\n");
  fs.AddFault(testing::Fault::NthCall(1, {testing::FsOperation::kRead}));
  SourceReader reader(fs);
  bool opened = true;
  Status s = reader.OpenSourceFile("C:\\OUT\\X9.TXT", &opened);
  EXPECT_EQ(s.ToString(), "C:\\OUT\\X9.TXT: injected failure");
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace ver4conv
