#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

class X5Test : public testing::ConversionTest {};

TEST_F(X5Test, CodeColumnsWithoutField4) {
  WriteLines("X5.TXT", {"1,2.50,1,9,2,3,4,5,6,7,8", "2,3.00,12345,,1234,,\"7   \",,,,"});
  ASSERT_TRUE(ConvertX5(ctx_).ok());
  EXPECT_EQ(Output("N5.txt"), Lines({"  1,   2.50,  1,  2,  3,  4,  5,  6,  7,  8",
                                     "  2,   3.00,345,234,   ,  7,   ,   ,   ,   "}));
  EXPECT_FALSE(Has("X5.TXT"));
}

TEST_F(X5Test, CompanionsTravelOnlyWithAConvertedFile) {
  std::string header(120, 'h');
  header[7] = '\x82';  // bytes are passed on exactly, whatever they are
  folder_.Write("OUT/X5.hed", header);
  folder_.Write("OUT/X5.hd2", "");
  ASSERT_TRUE(ConvertX5(ctx_).ok());  // no X5.TXT: the companions stay as they are
  EXPECT_TRUE(Has("X5.hed"));
  EXPECT_FALSE(Has("N5.hed"));

  WriteLines("X5.TXT", {"1,2.50,1,9,2,3,4,5,6,7,8"});
  ASSERT_TRUE(ConvertX5(ctx_).ok());
  EXPECT_EQ(Output("N5.hed"), header);
  EXPECT_FALSE(Has("X5.hed"));
  EXPECT_TRUE(Has("X5.hd2"));  // 0 bytes: stays, unchanged
  EXPECT_FALSE(Has("N5.hd2"));
}

TEST_F(X5Test, BothCompanionsArePassedOnUnderTheirOldNames) {
  folder_.Write("OUT/X5.hed", "header");
  folder_.Write("OUT/X5.hd2", "second header");
  WriteLines("X5.TXT", {"1,2.50,1,9,2,3,4,5,6,7,8"});
  ASSERT_TRUE(ConvertX5(ctx_).ok());
  EXPECT_EQ(Output("N5.hed"), "header");
  EXPECT_EQ(Output("N5.hd2"), "second header");
  for (const char* gone : {"X5.TXT", "X5.hed", "X5.hd2"}) EXPECT_FALSE(Has(gone)) << gone;
}

// A companion is part of the data set: one that cannot be passed on fails the conversion, and
// X5.TXT and the companion stay for another run.
TEST(X5CompanionFailureTest, CopyFailureOfACompanionIsAnError) {
  struct Case {
    const char* failing;  // the old-release name whose copy fails
    const char* kept;     // the Ver4 companion that must still be there
  } cases[] = {{"N5.hed", "X5.hed"}, {"N5.hd2", "X5.hd2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    testing::MemoryFileSystem fs;
    fs.AddFile("C:\\OUT\\X5.TXT", "1,2.50,1,9,2,3,4,5,6,7,8\r\n");
    fs.AddFile("C:\\OUT\\X5.hed", "header");
    fs.AddFile("C:\\OUT\\X5.hd2", "second header");
    fs.AddFault(testing::Fault::OnNames(c.failing, {testing::FsOperation::kCopyFile}));
    SoilDictionaries dictionaries;
    ConversionContext ctx(fs, "C:\\OUT", dictionaries);
    EXPECT_EQ(ConvertX5(ctx).ToString(),
              std::string("C:\\OUT\\") + c.failing + ": injected failure");
    EXPECT_TRUE(fs.Contents("C:\\OUT\\X5.TXT").has_value());
    EXPECT_TRUE(fs.Contents(std::string("C:\\OUT\\") + c.kept).has_value());
  }
}

}  // namespace
}  // namespace ver4conv
