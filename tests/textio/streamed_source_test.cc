// Ver4 files larger than the reader's buffer: what is read from the file piece by piece must be
// exactly what reading the whole text gives, wherever the pieces are cut, a field that is no
// Shift-JIS must be found wherever it lies, and a read that fails part way must stop the
// conversion naming the file.
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "conversions/conversion.h"
#include "platform/encoding.h"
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

// What a reader of `name` as Shift-JIS must come to: the records before the first one with a
// field that is no Shift-JIS, and the words that name that record and field ("" when none has).
std::pair<int, std::string> FirstRecordNotShiftJis(FileSystem& fs, const std::string& name,
                                                   int fields) {
  SourceReader reader(fs);
  bool opened = false;
  EXPECT_TRUE(reader.OpenSourceFile(name, &opened).ok() && opened);
  for (int records = 0;; ++records) {
    reader.ReadSourceRecord(fields, 2);
    if (reader.RecordMark(2) == SourceEndMark) return {records, ""};
    for (int i = 1; i <= fields; ++i)
      if (!sjis::IsValid(reader.FieldBuffer()[i]))
        return {records, std::to_string(records + 1) + S(" 番目のレコードの ") + std::to_string(i) +
                             S(" 番目の欄")};
  }
}

// The reader looks at the fields of a record only where the file's bytes are not all whole
// characters: a byte of no character anywhere, at the buffer's edge or across it, in a field or
// in what a quoted field skips, must come out as a look at every field would find it.
TEST(StreamedSourceTest, FieldThatIsNoShiftJisIsFoundWhereverItLies) {
  testing::MemoryFileSystem fs;
  std::string text;
  for (int i = 0; text.size() < 2 * kReadChunkSize + 500; ++i)
    text += std::to_string(i) + ",T-1,,1.50," + S("礫混じり砂") + ",,,\"q\"" +
            (i % 50 == 7 ? S("砂") : "") + "  ," + S("粘土質シルト") + "\r\n";
  const char* const faults[] = {"\x80", "\x85\x40", "\x83", "\x83,", "\xFD"};
  int refused = 0;
  // Every byte of the first records, and the bytes around the edges of the pieces.
  std::vector<size_t> places;
  for (size_t at = 0; at < 60; ++at) places.push_back(at);
  for (size_t edge : {kReadChunkSize, 2 * kReadChunkSize})
    for (size_t at = edge - 3; at <= edge + 2; ++at) places.push_back(at);
  for (size_t at : places) {
    for (const char* fault : faults) {
      std::string bytes = text;
      bytes.insert(at, fault);
      SCOPED_TRACE("at " + std::to_string(at) + ", " + PrintableBytes(fault));
      fs.AddFile("C:\\X6.TXT", bytes);
      const auto [records, named] = FirstRecordNotShiftJis(fs, "C:\\X6.TXT", 9);
      SourceReader reader(fs);
      bool opened = false;
      ASSERT_TRUE(reader.OpenSourceFile("C:\\X6.TXT", &opened, SourceText::kShiftJis).ok());
      int read = 0;
      for (;; ++read) {
        reader.ReadSourceRecord(9, 2);
        if (reader.RecordMark(2) == SourceEndMark) break;
      }
      EXPECT_EQ(read, records);
      Status s = reader.CloseSourceChannel();
      if (named.empty()) {
        EXPECT_TRUE(s.ok()) << s.ToString();
      } else {
        ++refused;
        EXPECT_NE(s.cause().find(named), std::string::npos) << named << " / " << s.ToString();
      }
      // So must a reader of a piece that begins at a record before it.
      ASSERT_TRUE(reader.OpenSourceFile("C:\\X6.TXT", &opened, SourceText::kShiftJis).ok());
      const int first = records / 2;
      for (int k = 0; k < first; ++k) ASSERT_TRUE(reader.SkipSourceRecord(9));
      SourceReader piece(fs);
      ASSERT_TRUE(piece.OpenSourcePieceOf(reader, reader.SourcePosition(), first).ok());
      int read_in_piece = 0;
      for (;; ++read_in_piece) {
        piece.ReadSourceRecord(9, 2);
        if (piece.RecordMark(2) == SourceEndMark) break;
      }
      EXPECT_EQ(first + read_in_piece, records);
      s = piece.CloseSourceChannel();
      EXPECT_EQ(s.ok(), named.empty()) << s.ToString();
      if (!named.empty()) {
        EXPECT_NE(s.cause().find(named), std::string::npos) << s.ToString();
      }
      (void)reader.CloseSourceChannel();
    }
  }
  EXPECT_GT(refused, 0);
}

// A file whose last byte is a lead byte ends inside a character, whatever filler follows it.
TEST(StreamedSourceTest, LeadByteAtTheEndOfTheDataIsACutCharacter) {
  testing::MemoryFileSystem fs;
  for (const char* filler : {"", "\r\n", "  \r\n\x1a"}) {
    fs.AddFile("C:\\X1.TXT", "1,2," + S("砂") + "\r\n2,3,\x83" + filler);
    SourceReader reader(fs);
    bool opened = false;
    ASSERT_TRUE(reader.OpenSourceFile("C:\\X1.TXT", &opened, SourceText::kShiftJis).ok());
    reader.ReadSourceRecord(3, 2);
    EXPECT_NE(reader.RecordMark(2), SourceEndMark);
    reader.ReadSourceRecord(3, 2);
    EXPECT_EQ(reader.RecordMark(2), SourceEndMark);
    EXPECT_NE(reader.CloseSourceChannel().cause().find(
                  S("2 番目のレコードの 3 番目の欄が、2 バイト文字の途中で切れています")),
              std::string::npos);
  }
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
