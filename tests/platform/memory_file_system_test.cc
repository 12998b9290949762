// The in-memory file system must answer as the real one does, or tests on it prove nothing: the
// first test runs one script on both and compares every answer.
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

// Every answer of the file system to a series of steps that cover the names, the refusals and
// the error texts, as lines to compare.
std::vector<std::string> Answers(FileSystem& fs) {
  std::vector<std::string> out;
  auto status = [&](const std::string& step, const Status& s) {
    out.push_back(step + " -> " + (s.ok() ? "ok" : s.ToString()));
  };
  auto list = [&](const std::string& folder) {
    std::vector<std::string> names;
    Status s = fs.ListPlainFiles(folder, &names);
    std::sort(names.begin(), names.end());  // the disk promises no order
    std::string joined;
    for (const std::string& name : names) joined += name + ";";
    status("list " + folder + " " + joined, s);
  };
  auto read = [&](const std::string& name) {
    std::string contents = "(untouched)";
    Status s = fs.ReadFile(name, &contents);
    status("read " + name + " " + contents, s);
  };
  auto query = [&](const std::string& name) {
    out.push_back(name + (fs.Exists(name) ? " exists" : " missing") +
                  (fs.IsFolder(name) ? " folder " : " ") + std::to_string(fs.FileLength(name)));
  };

  status("mkdir", fs.CreateFolder("C:\\Site1"));
  status("mkdir again", fs.CreateFolder("C:\\SITE1"));
  status("mkdir deep", fs.CreateFolder("C:\\NONE\\SUB"));
  status("mkdir root", fs.CreateFolder("C:\\"));
  status("write n1", WriteFile(fs, "C:\\site1\\n1.TXT", "old"));
  status("write N1", WriteFile(fs, "C:\\SITE1\\N1.txt", "new"));
  status("write hidden", WriteFile(fs, "C:\\SITE1\\.hidden", "h"));
  status("mkdir sub", fs.CreateFolder("C:\\SITE1\\sub"));
  // "表" ends in the byte of "\", which must not split the name.
  status("mkdir kanji", fs.CreateFolder(S("C:\\表")));
  status("write kanji", WriteFile(fs, S("C:\\表\\ソフト.txt"), "x"));
  list("C:\\SITE1");
  list(S("C:\\表\\"));
  list("C:\\SITE1\\N1.TXT");
  list("C:\\NONE");
  for (const char* name : {"C:\\site1\\N1.TXT", "C:\\SITE1\\..\\site1\\n1.txt", "C:\\SITE1", "C:\\",
                           "c:", "C:\\SITE1\\none.txt", "Q:\\X", "SITE1", "C:\\\x81"})
    query(name);
  read("C:\\SITE1\\n1.txt");
  read("C:\\SITE1");
  read("C:\\SITE1\\none.txt");
  read("C:\\SITE1\\N1.TXT\\x");
  read("C:\\NONE\\x");
  read("Q:\\X");
  read("SITE1\\X");
  read("C:\\\x81");

  // Data appended is not seen before the file is closed.
  std::unique_ptr<WritableFile> open;
  status("open", fs.NewWritableFile("C:\\SITE1\\LATE.TXT", &open));
  status("late append", open->Append("abc"));
  query("C:\\SITE1\\LATE.TXT");
  status("late close", open->Close());
  status("close again", open->Close());
  query("C:\\SITE1\\LATE.TXT");

  status("write onto folder", WriteFile(fs, "C:\\SITE1\\SUB", "x"));
  status("write in missing", WriteFile(fs, "C:\\NONE\\x.txt", "x"));
  status("write root", WriteFile(fs, "C:\\", "x"));
  status("copy", fs.CopyFile("C:\\SITE1\\N1.TXT", "C:\\SITE1\\copy.txt"));
  status("copy over", fs.CopyFile("C:\\SITE1\\LATE.TXT", "C:\\SITE1\\COPY.TXT"));
  status("copy missing", fs.CopyFile("C:\\SITE1\\none", "C:\\SITE1\\x"));
  status("copy folder", fs.CopyFile("C:\\SITE1\\sub", "C:\\SITE1\\x"));
  status("copy onto folder", fs.CopyFile("C:\\SITE1\\N1.TXT", "C:\\SITE1\\SUB"));
  status("replace", fs.ReplaceFile("C:\\SITE1\\COPY.txt", "C:\\SITE1\\n1.txt"));
  status("replace missing", fs.ReplaceFile("C:\\SITE1\\none", "C:\\SITE1\\N1.TXT"));
  status("replace onto folder", fs.ReplaceFile("C:\\SITE1\\N1.TXT", "C:\\SITE1\\SUB"));
  status("replace new name", fs.ReplaceFile("C:\\SITE1\\late.txt", "C:\\SITE1\\Later.txt"));
  status("delete", fs.DeleteFile("C:\\site1\\LATER.TXT"));
  status("delete missing", fs.DeleteFile("C:\\SITE1\\LATER.TXT"));
  status("delete folder", fs.DeleteFile("C:\\SITE1\\SUB"));
  list("C:\\SITE1");
  read("C:\\SITE1\\N1.TXT");

  std::vector<std::string> folders;
  status("mkdir Alpha", fs.CreateFolder("C:\\SITE1\\Alpha"));
  status("mkdir .git", fs.CreateFolder("C:\\SITE1\\.git"));
  status("folders", fs.ListFolders("C:\\SITE1\\", &folders));
  for (const std::string& name : folders) out.push_back("folder " + name);

  out.push_back(std::to_string(fs.SameFile("C:\\SITE1", "c:\\site1\\")) +
                std::to_string(fs.SameFile("C:\\SITE1\\n1.txt", "C:\\Site1\\N1.TXT")) +
                std::to_string(fs.SameFile("C:\\SITE1", "C:\\")) +
                std::to_string(fs.SameFile("C:\\none", "C:\\none")) +
                std::to_string(fs.SetCurrentDrive('c')) + std::to_string(fs.SetCurrentDrive('Q')) +
                std::to_string(fs.SetCurrentFolder("C:\\SITE1\\N1.TXT")));
  for (const char* name : {"c:\\site1\\SUB", "C:\\"}) {
    bool set = fs.SetCurrentFolder(name);
    out.push_back(std::to_string(set) + " " + fs.CurrentFolder());
  }
  return out;
}

TEST(MemoryFileSystemTest, AnswersAsThePosixFileSystemDoes) {
  testing::TestFolder folder;
  std::vector<std::string> real = Answers(folder.fs());
  ASSERT_TRUE(folder.fs().SetCurrentFolder("Z:\\"));  // leave the temporary folder
  MemoryFileSystem memory;
  std::vector<std::string> double_answers = Answers(memory);
  ASSERT_EQ(double_answers.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) EXPECT_EQ(double_answers[i], real[i]);
  // What the script wrote is in the journal, in order.
  EXPECT_EQ(memory.NamesOf(FsOperation::kDeleteFile),
            std::vector<std::string>{"C:\\site1\\LATER.TXT"});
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
