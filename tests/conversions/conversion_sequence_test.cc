#include "conversions/conversion_sequence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "conversions/conversion.h"
#include "platform/forwarding_file_system.h"
#include "platform/serialized_file_system.h"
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

namespace ver4conv {
namespace {

// Notes the threads that write the outputs. Each Ver4 file takes a moment to open, so that every
// thread a run starts gets its turn at the files while the others wait.
class ThreadsNotingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Status NewSequentialFile(const std::string& n, std::unique_ptr<SequentialFile>* f) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ForwardingFileSystem::NewSequentialFile(n, f);
  }
  Status NewWritableFile(const std::string& n, std::unique_ptr<WritableFile>* f) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      writers_.insert(std::this_thread::get_id());
    }
    return ForwardingFileSystem::NewWritableFile(n, f);
  }
  size_t writers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return writers_.size();
  }

 private:
  std::mutex mutex_;
  std::set<std::thread::id> writers_;
};

// Threads are started for the bytes of the files, not for their number: a small data set is
// converted by the caller and one worker, and one of no record file by the caller alone, however
// many threads the run may use.
TEST(ConversionSequenceTest, ThreadsAreStartedOnlyForTheBytesOfTheFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // of the example's site, X1.TXT aside (no dictionaries here)
    size_t most_writers;
  };
  MemoryFileSystem example;
  example.LoadNativeFolder(VER4CONV_EXAMPLES "/site", "C:\\SITE");
  std::vector<std::string> all;
  for (const auto& [name, bytes] : example.Snapshot("C:\\SITE"))
    if (name != "X1.TXT") all.push_back(name);
  const Case cases[] = {
      {"the example", all, 2},
      {"one small file", {"X4.TXT"}, 2},
      {"no record file", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem memory;
    for (const std::string& name : c.files)
      memory.AddFile("C:\\OUT\\" + name, *example.Contents("C:\\SITE\\" + name));
    if (c.files.empty()) {
      ASSERT_TRUE(memory.CreateFolder("C:\\OUT").ok());
    }
    SerializedFileSystem shared(memory);
    ThreadsNotingFileSystem noting(shared);
    ConversionContext ctx(noting, "C:\\OUT", kNoDictionaries);
    ASSERT_TRUE(RunConversionSequence(ctx, 8).ok());
    EXPECT_LE(noting.writers(), c.most_writers);
    EXPECT_TRUE(memory.Exists("C:\\OUT\\CNT.TXT"));
  }
}

}  // namespace
}  // namespace ver4conv
