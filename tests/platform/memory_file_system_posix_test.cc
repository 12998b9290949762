// The in-memory file system must answer as the real one does, or tests on it prove nothing: one
// script runs on both and every answer is compared. The in-memory one gives POSIX's causes, so
// the comparison is made with the POSIX file system.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::FsOperation;
using testing::MemoryFileSystem;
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
  // Opened for reading in pieces: its length, two bytes looked at from offset 1, then all of it.
  auto read_in_pieces = [&](const std::string& name) {
    std::unique_ptr<SequentialFile> file;
    Status s = fs.NewSequentialFile(name, &file);
    std::string seen;
    if (s.ok()) {
      char scratch[16];
      std::string_view got;
      seen = std::to_string(file->Length());
      s = file->ReadAt(1, 2, &got, scratch);
      seen += " [" + std::string(got) + "] ";
      while (s.ok() && (s = file->Read(sizeof scratch, &got, scratch)).ok() && !got.empty())
        seen += got;
    }
    status("read in pieces " + name + " " + seen, s);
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
  for (const char* name :
       {"C:\\site1\\N1.TXT", "C:\\SITE1", "C:\\SITE1\\none.txt", "C:\\SITE1\\N1.TXT\\x", "Q:\\X"})
    read_in_pieces(name);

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

}  // namespace
}  // namespace ver4conv
