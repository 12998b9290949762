#include <gtest/gtest.h>

#include "conversions/conversion_sequence.h"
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

class R3xTest : public testing::ConversionTest {};

TEST_F(R3xTest, TwoCodeColumns) {
  WriteLines("R34.TXT", {"1,1.00,3,x,12,y", "2,2.00,123,x,\"5  \",y"});
  ASSERT_TRUE(ConvertR3x(ctx_, 34).ok());
  EXPECT_EQ(Output("G34.txt"), Lines({"  1,   1.00, 3,12", "  2,   2.00,23, 5"}));
  EXPECT_FALSE(Has("R34.TXT"));
}

TEST_F(R3xTest, OnlyTheFilesPresentAreWritten) {
  WriteLines("R32.TXT", {"1,1.00,3,x,12,y"});
  ASSERT_TRUE(RunConversionSequence(ctx_).ok());
  EXPECT_EQ(Output("G32.txt"), Lines({"  1,   1.00, 3,12"}));
  for (const char* absent : {"G30.txt", "G31.txt", "G33.txt", "G34.txt", "G35.txt"})
    EXPECT_FALSE(Has(absent)) << absent;
}

// R34 runs before R32 in the sequence; the empty lines at the end of R32.TXT once gave G32.txt a
// second line built from R34's fields.
TEST_F(R3xTest, EmptyLinesAtTheEndGiveNoLineFromAnotherFile) {
  WriteLines("R34.TXT", {"1,9.00,7,x,8,y"});
  WriteLines("R32.TXT", {"1,1.00,3,x,12,y", "", ""});
  ASSERT_TRUE(RunConversionSequence(ctx_).ok());
  EXPECT_EQ(Output("G32.txt"), Lines({"  1,   1.00, 3,12"}));
  EXPECT_EQ(Output("G34.txt"), Lines({"  1,   9.00, 7, 8"}));
}

class R41Test : public testing::ConversionTest {};

TEST_F(R41Test, OptionalFilesGetLinesOnlyForFilledFields) {
  WriteLines("R41.TXT", {"1,0.50,1,2,3,,,,,,4", "2,0.60,1,2,3,,,,,,", "3,0.70,1234,,5,6,\" \",,,,",
                         "4,0.80,1,2,3,7,,,,,"});
  ASSERT_TRUE(ConvertR41(ctx_).ok());
  EXPECT_EQ(Output("G41.txt"), Lines({"  1,   0.50,  1,  2,  3", "  2,   0.60,  1,  2,  3",
                                      "  3,   0.70,234,   ,  5", "  4,   0.80,  1,  2,  3"}));
  EXPECT_EQ(Output("G41A.txt"), Lines({"  1,   0.50,   ,   ,   ,  4"}));
  // Field 6 alone is enough for a line, as is field 7 alone (only a blank, in record 3).
  EXPECT_EQ(Output("G41B.txt"), Lines({"  3,   0.70,  6,   ", "  4,   0.80,  7,   "}));
  EXPECT_FALSE(Has("R41.TXT"));
}

TEST_F(R41Test, EmptyOptionalFilesAreNotLeft) {
  WriteLines("R41.TXT", {"1,0.50,1,2,3,,,,,,"});
  ASSERT_TRUE(ConvertR41(ctx_).ok());
  EXPECT_EQ(Output("G41.txt"), Lines({"  1,   0.50,  1,  2,  3"}));
  EXPECT_FALSE(Has("G41A.txt"));
  EXPECT_FALSE(Has("G41B.txt"));

  folder_.Write("OUT/R41.TXT", "\n");  // one byte: no record, and G41.txt stays, empty
  ASSERT_TRUE(ConvertR41(ctx_).ok());
  EXPECT_EQ(Output("G41.txt"), "");
  EXPECT_FALSE(Has("G41A.txt"));
}

}  // namespace
}  // namespace ver4conv
