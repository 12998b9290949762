#include "textio/whole_characters_file.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

// How far a file is whole characters after each of the reads, given as the piece sizes of reads
// in order from the start, or as a read elsewhere (offset, size).
TEST(WholeCharactersFileTest, TellsHowFarTheBytesReadAreWholeCharacters) {
  struct Read {
    int64_t offset;  // -1: where the last read ended
    size_t size;
    int64_t whole_up_to;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Read> reads;
  } cases[] = {
      {"one piece", "ab" + S("砂") + "c", {{-1, 5, 5}}},
      {"a character across two pieces", "ab" + S("砂") + "c", {{-1, 3, 2}, {-1, 2, 5}}},
      {"a byte of no character stops the walk",
       "ab\x80"
       "cd",
       {{-1, 5, 2}, {-1, 0, 2}}},
      {"and so does a lead byte without its trail", "a\x83,b", {{-1, 2, 1}, {-1, 2, 1}}},
      {"a lead byte of no row", "ab\x85\x40", {{-1, 4, 2}}},
      {"and one that ends a piece", "ab\x85\x40", {{-1, 3, 2}, {-1, 1, 2}}},
      {"a read out of order", "abcdef", {{-1, 2, 2}, {4, 2, 2}, {2, 2, 2}}},
      {"the end of the file", "abc", {{-1, 3, 3}, {-1, 5, 3}}},
  };
  testing::MemoryFileSystem fs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs.AddFile("C:\\X6.TXT", c.bytes);
    std::unique_ptr<SequentialFile> file;
    ASSERT_TRUE(fs.NewSequentialFile("C:\\X6.TXT", &file).ok());
    WholeCharactersFile watched(std::move(file));
    int64_t at = 0;
    for (const Read& read : c.reads) {
      std::string scratch(read.size, '\0');
      std::string_view got;
      const int64_t offset = read.offset < 0 ? at : read.offset;
      ASSERT_TRUE(watched.ReadAt(offset, read.size, &got, scratch.data()).ok());
      EXPECT_EQ(got, std::string_view(c.bytes).substr(static_cast<size_t>(offset), read.size));
      at = offset + static_cast<int64_t>(got.size());
      EXPECT_EQ(watched.WholeUpTo(), read.whole_up_to);
    }
  }
}

}  // namespace
}  // namespace ver4conv
