// The in-memory file system: its listing, its fault plan and when written data is seen. That it
// answers as the real one does is in memory_file_system_posix_test.cc.
#include "support/memory_file_system.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsOperation;
using testing::MemoryFileSystem;
using testing::OperationSet;
using testing::S;

Status WriteFile(FileSystem& fs, const std::string& name, const std::string& bytes) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append(bytes);
  if (s.ok()) s = file->Close();
  return s;
}

TEST(MemoryFileSystemTest, ListsInTheOrderMadeAndKeepsTheSpellingOfAReplacedFile) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\D\\b.txt", "B");
  fs.AddFile("C:\\D\\A.txt", "A");
  fs.AddFile("C:\\D\\c.txt", "C");
  ASSERT_TRUE(WriteFile(fs, "C:\\D\\c.tmp", "new").ok());
  ASSERT_TRUE(fs.ReplaceFile("C:\\D\\c.tmp", "C:\\D\\C.TXT").ok());
  ASSERT_TRUE(WriteFile(fs, "C:\\D\\B.TXT", "b2").ok());
  std::vector<std::string> names;
  ASSERT_TRUE(fs.ListPlainFiles("C:\\D", &names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"B.TXT", "A.txt", "c.txt"}));
  EXPECT_EQ(fs.Snapshot("C:\\d"), (std::map<std::string, std::string>{
                                      {"A.txt", "A"}, {"B.TXT", "b2"}, {"c.txt", "new"}}));

  // Names the system cannot give are refused when listed, each with its reason.
  fs.AddNativeFile("C:\\E", "\xF0\x9F\x98\x80.txt", "x");
  EXPECT_EQ(fs.ListPlainFiles("C:\\E", &names).cause(),
            "file name has no Shift-JIS form and cannot be copied");
  fs.AddNativeFile("C:\\F", "a\\b.txt", "x");
  EXPECT_EQ(fs.ListPlainFiles("C:\\F", &names).cause(),
            "file name holds a \"\\\" and cannot be copied");
}

// Each kind of rule picks the calls it names, and a failing call changes nothing.
TEST(MemoryFileSystemTest, FaultPlanFailsTheChosenCallsOnly) {
  MemoryFileSystem base;
  base.AddFile("C:\\D\\keep.txt", "kept");
  std::string contents;

  {  // The third call of all, whatever it is.
    auto fs = base.Clone();
    fs->AddFault(Fault::NthCall(3));
    EXPECT_TRUE(fs->Exists("C:\\D\\keep.txt"));
    EXPECT_TRUE(fs->ReadFile("C:\\D\\keep.txt", &contents).ok());
    Status s = fs->CopyFile("C:\\D\\keep.txt", "C:\\D\\copy.txt");
    EXPECT_EQ(s.ToString(), "C:\\D\\copy.txt: injected failure");
    EXPECT_FALSE(base.Contents("C:\\D\\copy.txt") || fs->Contents("C:\\D\\copy.txt"));
    EXPECT_TRUE(fs->CopyFile("C:\\D\\keep.txt", "C:\\D\\copy.txt").ok());
    ASSERT_EQ(fs->Failures().size(), 1u);
    EXPECT_EQ(fs->Failures()[0].number, 3);
    EXPECT_TRUE(fs->Failures()[0].injected);
  }
  {  // The second Close, and a query that can only answer "no".
    auto fs = base.Clone();
    fs->AddFault(Fault::NthCall(2, {FsOperation::kClose}));
    fs->AddFault(Fault::NthCall(1, {FsOperation::kExists}));
    EXPECT_FALSE(fs->Exists("C:\\D\\keep.txt"));
    EXPECT_TRUE(fs->Exists("C:\\D\\keep.txt"));
    EXPECT_TRUE(WriteFile(*fs, "C:\\D\\one.txt", "1").ok());
    EXPECT_EQ(WriteFile(*fs, "C:\\D\\two.txt", "2").ToString(), "C:\\D\\two.txt: injected failure");
    // The failed Close lost the data it had not yet written, and says so in the record.
    EXPECT_EQ(fs->Contents("C:\\D\\two.txt"), "");
    ASSERT_EQ(fs->writers().size(), 2u);
    EXPECT_TRUE(fs->writers()[0].closed);
    EXPECT_FALSE(fs->writers()[1].closed);
    EXPECT_TRUE(fs->writers()[1].failed);
    EXPECT_EQ(fs->calls(FsOperation::kClose), 2);
  }
  {  // Every call from the second on, on names holding a (Shift-JIS) text.
    auto fs = base.Clone();
    Fault fault = Fault::OnNames(S("表"), {FsOperation::kCreateFolder, FsOperation::kDeleteFile});
    fault.first = 2;
    fault.cause = "disk full";
    fs->AddFault(fault);
    EXPECT_TRUE(fs->CreateFolder(S("C:\\表")).ok());
    // "ｕ\" holds the bytes of "表", but not on character boundaries.
    EXPECT_TRUE(fs->CreateFolder(S("C:\\ｕ")).ok());
    EXPECT_TRUE(fs->CreateFolder(S("C:\\ｕ\\A")).ok());
    EXPECT_EQ(fs->CreateFolder(S("C:\\表\\A")).ToString(), S("C:\\表\\A: disk full"));
    EXPECT_FALSE(fs->DeleteFile(S("C:\\表\\none")).ok());
    EXPECT_FALSE(fs->IsFolder(S("C:\\表\\A")));
    EXPECT_TRUE(fs->DeleteFile("C:\\D\\keep.txt").ok());
  }
  EXPECT_EQ(base.Contents("C:\\D\\keep.txt"), "kept");
  EXPECT_EQ(base.calls(), 0);
}

TEST(MemoryFileSystemTest, WrittenDataIsSeenWhenFlushed) {
  MemoryFileSystem fs;
  std::unique_ptr<WritableFile> file;
  ASSERT_TRUE(fs.NewWritableFile("C:\\A.TXT", &file).ok());
  ASSERT_TRUE(file->Append("abc").ok());
  EXPECT_EQ(fs.Contents("C:\\A.TXT"), "");
  ASSERT_TRUE(file->Sync().ok());
  EXPECT_EQ(fs.Contents("C:\\A.TXT"), "abc");
  ASSERT_TRUE(file->Append(std::string(64 * 1024, 'x')).ok());  // a full buffer is written
  EXPECT_EQ(fs.FileLength("C:\\A.TXT"), 3 + 64 * 1024);
  ASSERT_TRUE(file->Append("tail").ok());
  // An open file that is removed keeps its data to the end, as an open descriptor does.
  ASSERT_TRUE(fs.DeleteFile("C:\\A.TXT").ok());
  ASSERT_TRUE(file->Close().ok());
  EXPECT_FALSE(file->Append("late").ok());
  EXPECT_FALSE(fs.Exists("C:\\A.TXT"));

  // Destroyed without Close: flushed, and marked so that a test can tell.
  ASSERT_TRUE(fs.NewWritableFile("C:\\B.TXT", &file).ok());
  ASSERT_TRUE(file->Append("b").ok());
  file.reset();
  EXPECT_EQ(fs.Contents("C:\\B.TXT"), "b");
  EXPECT_TRUE(fs.writers()[1].abandoned);
  EXPECT_FALSE(fs.writers()[0].abandoned);

  // Seen at once when told so.
  fs.set_visibility(MemoryFileSystem::Visibility::kImmediate);
  ASSERT_TRUE(fs.NewWritableFile("C:\\B.TXT", &file).ok());
  ASSERT_TRUE(file->Append("c").ok());
  EXPECT_EQ(fs.Contents("C:\\B.TXT"), "c");
  EXPECT_TRUE(file->Close().ok());
}

}  // namespace
}  // namespace ver4conv
