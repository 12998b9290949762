#include "conversions/conversion_sequence.h"

#include <gtest/gtest.h>

#include "conversions/conversion.h"
#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsOperation;
using testing::MemoryFileSystem;
using testing::TestFolder;

const SoilDictionaries kNoDictionaries;
const std::string kDefaultCount = "\r\n\r\n\r\n\r\n30\r\n50\r\n\r\n\r\n\r\n\r\n";

TEST(ConversionSequenceTest, CountFileIsKeptOrWritten) {
  TestFolder folder;
  ConversionContext ctx(folder.fs(), "C:\\OUT", kNoDictionaries);
  folder.MakeFolder("OUT");
  ASSERT_TRUE(RunConversionSequence(ctx).ok());
  EXPECT_EQ(folder.Read("OUT/CNT.TXT"), kDefaultCount);
  EXPECT_EQ(kDefaultCount.size(), 24u);

  folder.Write("OUT/cnt.txt", "");
  ASSERT_TRUE(RunConversionSequence(ctx).ok());
  EXPECT_EQ(folder.Read("OUT/CNT.TXT"), kDefaultCount);

  folder.Write("OUT/CNT.TXT", "1\r\n2\r\n");
  ASSERT_TRUE(RunConversionSequence(ctx).ok());
  EXPECT_EQ(folder.Read("OUT/CNT.TXT"), "1\r\n2\r\n");
}

// A conversion that writes field 1 of each record, numbered, into two files.
Status WriteNumbered(ConversionContext& ctx, Outputs& outputs) {
  ++ctx.line_counter;
  for (auto& out : outputs)
    out->PrintLine({std::to_string(ctx.line_counter), ",", ctx.reader.FieldBuffer()[1]});
  return Status::Ok();
}

Status RunToy(ConversionContext& ctx) {
  return RunConversion(ctx, "X4.TXT", 2, {"N4.txt", "N4B.txt"}, WriteNumbered);
}

TEST(ConversionContractTest, ConvertsThenDeletesTheVer4File) {
  TestFolder folder;
  ConversionContext ctx(folder.fs(), "C:\\OUT", kNoDictionaries);
  folder.Write("OUT/x4.txt", "a,1\r\nb,2\r\n");
  ASSERT_TRUE(RunToy(ctx).ok());
  EXPECT_EQ(folder.Read("OUT/N4.txt"), "1,a\r\n2,b\r\n");
  EXPECT_EQ(folder.Read("OUT/N4B.txt"), "1,a\r\n2,b\r\n");
  EXPECT_FALSE(folder.Has("OUT/x4.txt"));
}

TEST(ConversionContractTest, MissingEmptyAndOneByteFiles) {
  TestFolder folder;
  ConversionContext ctx(folder.fs(), "C:\\OUT", kNoDictionaries);
  folder.Write("OUT/N4.txt", "from the source");
  ASSERT_TRUE(RunToy(ctx).ok());  // missing: nothing written
  EXPECT_EQ(folder.Read("OUT/N4.txt"), "from the source");

  folder.Write("OUT/X4.TXT", "");
  ASSERT_TRUE(RunToy(ctx).ok());  // empty: deleted, nothing written
  EXPECT_FALSE(folder.Has("OUT/X4.TXT"));
  EXPECT_EQ(folder.Read("OUT/N4.txt"), "from the source");

  folder.Write("OUT/X4.TXT", "\n");
  ASSERT_TRUE(RunToy(ctx).ok());  // one byte: no record, empty outputs
  EXPECT_EQ(folder.Read("OUT/N4.txt"), "");
  EXPECT_FALSE(folder.Has("OUT/X4.TXT"));
}

TEST(ConversionContractTest, Ver4FileStaysWhenAnOutputFails) {
  TestFolder folder;
  ConversionContext ctx(folder.fs(), "C:\\OUT", kNoDictionaries);
  folder.Write("OUT/X4.TXT", "a,1\r\n");
  folder.MakeFolder("OUT/N4B.txt");
  Status s = RunToy(ctx);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.file(), "C:\\OUT\\N4B.txt");
  EXPECT_EQ(folder.Read("OUT/X4.TXT"), "a,1\r\n");
  EXPECT_FALSE(ctx.reader.SourceChannel() != nullptr);
}

// The Ver4 file is the only copy of its data in the destination: it may go only once every
// output holds its lines, so a write or a close that fails keeps it and ends the conversion.
TEST(ConversionContractTest, Ver4FileStaysWhenAnOutputCannotBeWrittenOrClosed) {
  for (FsOperation failing : {FsOperation::kAppend, FsOperation::kClose}) {
    SCOPED_TRACE(testing::OperationName(failing));
    MemoryFileSystem fs;
    fs.AddFile("C:\\OUT\\X4.TXT", "a,1\r\nb,2\r\n");
    fs.AddFault(Fault::OnNames("N4B.txt", {failing}));
    ConversionContext ctx(fs, "C:\\OUT", kNoDictionaries);
    EXPECT_EQ(RunToy(ctx).ToString(), "C:\\OUT\\N4B.txt: injected failure");
    EXPECT_EQ(fs.Contents("C:\\OUT\\X4.TXT"), "a,1\r\nb,2\r\n");
    EXPECT_EQ(fs.calls(FsOperation::kDeleteFile), 0);
  }
}

TEST(ConversionContractTest, FailureOfARecordStopsTheConversion) {
  TestFolder folder;
  ConversionContext ctx(folder.fs(), "C:\\OUT", kNoDictionaries);
  folder.Write("OUT/X4.TXT", "a,1\r\nb,2\r\n");
  Status s = RunConversion(ctx, "X4.TXT", 2, {"N4.txt"}, [](ConversionContext&, Outputs&) {
    return Status::Error("C:\\PAT\\KISHITU.TXT", "range full");
  });
  EXPECT_EQ(s.ToString(), "C:\\PAT\\KISHITU.TXT: range full");
  EXPECT_TRUE(folder.Has("OUT/X4.TXT"));
}

}  // namespace
}  // namespace ver4conv
