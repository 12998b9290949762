#include "app/cli/text_columns.h"

#include <gtest/gtest.h>

namespace ver4conv {
namespace {

TEST(TextColumnsTest, WideCharactersTakeTwoColumns) {
  EXPECT_EQ(TextColumns("abc"), 3);
  EXPECT_EQ(TextColumns("現場A"), 5);
  EXPECT_EQ(TextColumns("ｱｲｳ"), 3);  // half-width katakana
  EXPECT_EQ(TextColumns("𠮷"), 2);
}

// The progress line names the data set: a long path keeps its beginning and its end.
TEST(TextColumnsTest, ALongPathIsShortenedInTheMiddleBetweenCharacters) {
  struct Case {
    std::string path;
    int columns;
    std::string shown;
  } cases[] = {
      {"site\\BOR-1", 20, "site\\BOR-1"},
      {"0123456789abcdef", 10, "012...cdef"},
      {"現場\\深い\\孔1", 11, "現場...\\孔1"},
      {"現場現場現場", 8, "現...場"},
      {"abc", 2, ".."},
  };
  for (const Case& c : cases) {
    const std::string shown = ShortenedInTheMiddle(c.path, c.columns);
    EXPECT_EQ(shown, c.shown) << c.path << " " << c.columns;
    EXPECT_LE(TextColumns(shown), c.columns);
  }
}

TEST(TextColumnsTest, LongLinesAreWrappedUnderTheirText) {
  EXPECT_EQ(WrappedToColumns("short\nline", 10), "short\nline");
  // Japanese breaks between characters, never before 、 or 。.
  EXPECT_EQ(WrappedToColumns("あいうえ、おか", 9), "あいう\nえ、おか");
  // An option's description continues under the description.
  EXPECT_EQ(WrappedToColumns("  --x  one two three", 14), "  --x  one two\n       three");
  // A word wider than the line stays whole.
  EXPECT_EQ(WrappedToColumns("abcdefghij", 4), "abcdefghij");
}

}  // namespace
}  // namespace ver4conv
