#include "titles/title_files.h"

#include <gtest/gtest.h>

#include "support/conversion_fixture.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::S;

class TitleFilesTest : public testing::ConversionTest {
 protected:
  TitleLines titles_;
};

TEST_F(TitleFilesTest, ReadsFiftyTrimmedLinesAndDeletesTheFiles) {
  std::string sixty;
  for (int i = 1; i <= 60; ++i) sixty += "  line " + std::to_string(i) + "  \r\n";
  folder_.Write("OUT/titl01.txt", sixty);
  folder_.Write("OUT/TITL03.TXT", S("現場名\r\n   \r\n最後の行"));
  ASSERT_TRUE(ReadTitleFiles(ctx_, titles_).ok());
  EXPECT_EQ(titles_(1, 1), "line 1");
  EXPECT_EQ(titles_(1, 50), "line 50");
  EXPECT_EQ(titles_(1, 51), "");
  EXPECT_EQ(titles_(2, 1), "");  // no titl02.txt
  EXPECT_EQ(titles_(3, 1), S("現場名"));
  EXPECT_EQ(titles_(3, 2), "");
  EXPECT_EQ(titles_(3, 3), S("最後の行"));  // no CR LF after it
  EXPECT_FALSE(Has("titl01.txt"));
  EXPECT_FALSE(Has("TITL03.TXT"));
}

TEST_F(TitleFilesTest, EmptyFileIsRemovedAndAOneByteLastLineIsNotRead) {
  folder_.Write("OUT/titl01.txt", "");
  folder_.Write("OUT/titl02.txt", "A\r\nB");
  ASSERT_TRUE(ReadTitleFiles(ctx_, titles_).ok());
  EXPECT_FALSE(Has("titl01.txt"));
  EXPECT_EQ(titles_(2, 1), "A");
  EXPECT_EQ(titles_(2, 2), "");  // one byte left: the end counts as reached
}

// The lines go into the heading files as they stand: a title file saved as UTF-8, or with a line
// that is not Shift-JIS, is refused and stays.
TEST_F(TitleFilesTest, TitlesThatAreNotShiftJisAreRefused) {
  struct Case {
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "現場名\r\n",
       "BOM"},
      {S("現場名\r\n調査") + "\x83\r\n", "2 行目"},
  };
  for (const Case& c : cases) {
    folder_.Write("OUT/titl02.txt", c.bytes);
    Status s = ReadTitleFiles(ctx_, titles_);
    EXPECT_EQ(s.file(), "C:\\OUT\\titl02.txt");
    EXPECT_NE(s.cause().find(S(c.cause)), std::string::npos) << s.ToString();
    EXPECT_TRUE(Has("titl02.txt"));
  }
}

// Deleting the title files is part of converting them: a run that cannot delete one has not
// converted the data set and must say so, naming the file, never end as a success.
TEST(TitleFilesDeletionTest, FailureToDeleteATitleFileIsAnError) {
  for (const char* name : {"titl01.txt", "titl02.txt", "titl03.txt"}) {
    SCOPED_TRACE(name);
    testing::MemoryFileSystem fs;
    for (const char* title : {"titl01.txt", "titl02.txt", "titl03.txt"})
      fs.AddFile(std::string("C:\\OUT\\") + title, "line\r\n");
    fs.AddFault(testing::Fault::OnNames(name, {testing::FsOperation::kDeleteFile}));
    SoilDictionaries dictionaries;
    ConversionContext ctx(fs, "C:\\OUT", dictionaries);
    TitleLines titles;
    EXPECT_EQ(ReadTitleFiles(ctx, titles).ToString(),
              std::string("C:\\OUT\\") + name + ": injected failure");
    EXPECT_TRUE(fs.Contents(std::string("C:\\OUT\\") + name).has_value());
  }
}

}  // namespace
}  // namespace ver4conv
