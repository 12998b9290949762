// A record's fields read in one call must be exactly the fields read one at a time, whatever the
// bytes: plain and quoted fields, blanks around them, runs of empty ones, every line end, and the
// edge of the read buffer falling anywhere among them.
#include "textio/text_input.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

// Random text made of the pieces that fields and records are built of.
std::string RandomText(std::mt19937& random, size_t at_least) {
  const std::string pieces[] = {",",    ",,,,,,,,,,,,", " ",     "   ",
                                "\"",   "\r\n",         "\r",    "\n",
                                "1",    "12.50",        "T-1",   "-0.25",
                                "+",    "a b",          S("砂"), S("礫混じり砂"),
                                "\x82", "\x1a",         "\t",    "0123456789ABCDEF"};
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::string text;
  while (text.size() < at_least) text += pieces[piece(random)];
  return text;
}

struct Reading {
  std::vector<std::string> fields;
  std::vector<int64_t> positions;  // after each record
  std::vector<bool> results;
  bool operator==(const Reading&) const = default;
};

// Records of the counts in `counts` (taken in turn) until the text ends, read by ReadFields or by
// ReadField one at a time.
Reading ReadRecords(TextInput input, const std::vector<int>& counts, bool in_one_call) {
  Reading reading;
  std::vector<std::string> fields(100, "stale");
  for (size_t r = 0; !input.AtEnd(); ++r) {
    const int count = counts[r % counts.size()];
    bool result = true;
    if (in_one_call) {
      result = input.ReadFields(fields.data(), count);
    } else {
      for (int i = 0; i < count; ++i)
        if (!input.ReadField(&fields[i])) {
          fields[i].clear();
          result = false;
        }
    }
    reading.fields.insert(reading.fields.end(), fields.begin(), fields.begin() + count);
    reading.positions.push_back(input.ReadPosition());
    reading.results.push_back(result);
  }
  return reading;
}

// The positions after each record and the results when the records are passed over by
// SkipFields, to be compared with those of ReadRecords.
Reading SkipRecords(TextInput input, const std::vector<int>& counts) {
  Reading reading;
  for (size_t r = 0; !input.AtEnd(); ++r) {
    reading.results.push_back(input.SkipFields(counts[r % counts.size()]));
    reading.positions.push_back(input.ReadPosition());
  }
  return reading;
}

Reading PositionsAndResults(Reading reading) {
  reading.fields.clear();
  return reading;
}

TEST(TextInputTest, FieldsReadInOneCallAreThoseReadOneByOne) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> count(1, 70);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomText(random, 1 + round % 200);
    std::vector<int> counts = {count(random), count(random), count(random)};
    SCOPED_TRACE("text: " + text);
    EXPECT_EQ(ReadRecords(TextInput(text), counts, true),
              ReadRecords(TextInput(text), counts, false));
    EXPECT_EQ(SkipRecords(TextInput(text), counts),
              PositionsAndResults(ReadRecords(TextInput(text), counts, true)));
  }
}

// Where the records of a file begin is found by passing over them: a field count off by one
// anywhere, a CR LF taken for two line ends or a comma in quotes counted, and every piece after
// it would begin at the wrong field.
TEST(TextInputTest, FieldsSkippedEndWhereTheFieldsReadEnd) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"1,2,3\r\n4,5,6\r\n7,8,9\r\n10,11,12\r\n", 3},
      {"1,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,2\r\n3,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,4\r\n", 31},
      {"a\rb\nc\r\nd\n\re,f,g,h,i,j,k,l,m,n,o,p\r\n", 2},
      {"1234567\r\n1234567\r\n1234567\r\n1234567\r\n1234567\r\n", 1},
      {"12345678,\"a,b\r\nc\",d,  \"e,f\" x,g,h\"i,j,k,l,m,n,o,p,q,r,s\r\n", 4},
      {"1,2,3,4,5,6,7,\"\r\n8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n", 5},
      {"        ,       \"a,b\",c,d,e,f,g,h,i,j,k,l,m,n,o\r\n", 3},
  };
  for (const auto& [text, count] : cases) {
    SCOPED_TRACE("text: " + text);
    for (const std::vector<int>& counts : {std::vector<int>{count}, {1}, {count + 1, 2}})
      EXPECT_EQ(SkipRecords(TextInput(text), counts),
                PositionsAndResults(ReadRecords(TextInput(text), counts, true)));
  }
}

TEST(TextInputTest, FieldsReadInOneCallFromAFileAreThoseReadOneByOne) {
  testing::MemoryFileSystem fs;
  std::mt19937 random(4);
  std::uniform_int_distribution<int> count(1, 70);
  for (int round = 0; round < 4; ++round) {
    const std::string text = RandomText(random, 2 * kReadChunkSize + 1000);
    fs.AddFile("C:\\X6.TXT", text);
    auto open = [&] {
      std::unique_ptr<SequentialFile> file;
      EXPECT_TRUE(fs.NewSequentialFile("C:\\X6.TXT", &file).ok());
      return TextInput(std::move(file), "C:\\X6.TXT", static_cast<int64_t>(text.size()), "\r\n");
    };
    std::vector<int> counts = {count(random), count(random), 68, 3};
    EXPECT_TRUE(ReadRecords(open(), counts, true) == ReadRecords(open(), counts, false));
    EXPECT_TRUE(SkipRecords(open(), counts) ==
                PositionsAndResults(ReadRecords(open(), counts, true)));
    // And as the whole text gives them, with the ending the reader put after it.
    EXPECT_TRUE(ReadRecords(open(), counts, true) ==
                ReadRecords(TextInput(text + "\r\n"), counts, false));
  }
}

}  // namespace
}  // namespace ver4conv
