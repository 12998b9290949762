// Links and entries that are not plain files, as the POSIX file system meets them: writes never
// go through them, and a replaced file keeps what its owner set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <future>

#include "platform/encoding.h"
#include "platform/posix_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

Status WriteVia(FileSystem& fs, const std::string& name) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append("new");
  if (s.ok()) s = file->Close();
  return s;
}

// Every way of writing a file of the destination meets a link or a pipe standing in its place:
// the write is refused naming the entry, and what the link leads to is untouched.
TEST(PosixLinksTest, NoWriteGoesThroughALinkOrIntoAPipe) {
  struct Case {
    const char* what;
    std::function<Status(FileSystem&)> write;
  } writes[] = {
      {"create", [](FileSystem& fs) { return WriteVia(fs, "C:\\OUT\\N1.txt"); }},
      {"copy", [](FileSystem& fs) { return fs.CopyFile("C:\\a.txt", "C:\\OUT\\N1.txt"); }},
      // The entry is spelt otherwise: the respelling must not rename the link either.
      {"respell", [](FileSystem& fs) { return WriteVia(fs, "C:\\OUT\\n1.TXT"); }},
  };
  const char* entries[] = {"link to a file", "dangling link", "pipe"};
  for (const Case& write : writes) {
    for (const char* entry : entries) {
      TestFolder folder;
      folder.Write("a.txt", "A");
      folder.Write("outside.txt", "keep");
      folder.MakeFolder("OUT");
      std::string n1 = folder.Native("OUT/N1.txt");
      int made = entry == entries[0]   ? symlink(folder.Native("outside.txt").c_str(), n1.c_str())
                 : entry == entries[1] ? symlink(folder.Native("missing.txt").c_str(), n1.c_str())
                                       : mkfifo(n1.c_str(), 0666);
      ASSERT_EQ(made, 0);
      // A pipe with a reader at its other end opens for writing: only a look at what was opened
      // can refuse it.
      int reader = entry == entries[2] ? open(n1.c_str(), O_RDONLY | O_NONBLOCK) : -1;
      Status s = write.write(folder.fs());
      EXPECT_FALSE(s.ok()) << write.what << " / " << entry;
      std::string named = s.file();
      for (char& c : named) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(named, "c:\\out\\n1.txt") << s.ToString();
      EXPECT_EQ(folder.Read("outside.txt"), "keep") << write.what << " / " << entry;
      EXPECT_FALSE(folder.Has("missing.txt")) << write.what << " / " << entry;
      struct stat st;
      ASSERT_EQ(lstat(n1.c_str(), &st), 0);
      EXPECT_FALSE(S_ISREG(st.st_mode)) << write.what << " / " << entry;
      if (reader >= 0) close(reader);
    }
  }
}

// A pipe named like a dictionary, a pattern table or a settings file (a colleague's experiment
// in the shared folder) is refused as a source file is, never read: reading it would wait for a
// writer that never comes, and the run would hang before it said anything.
TEST(PosixLinksTest, NoWholeFileReadWaitsOnAPipe) {
  for (const char* name : {"OLD/MAJIRI.TXT", "VER4/KSPAT.DAT", "SYS/Patdat.ini"}) {
    TestFolder folder;
    for (const char* sub : {"OLD", "VER4", "SYS"}) folder.MakeFolder(sub);
    const std::string pipe = folder.Native(name);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    std::string windows_name = std::string("C:\\") + name;
    windows_name[windows_name.find('/')] = '\\';
    std::string contents;
    auto read = std::async(std::launch::async,
                           [&] { return folder.fs().ReadFile(windows_name, &contents); });
    if (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      // Let the waiting read end: a writer that comes and goes gives it the end of the pipe.
      int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
      ADD_FAILURE() << name << ": the read waited on the pipe";
    }
    Status s = read.get();
    EXPECT_EQ(s.ToString(), windows_name + Sjis(": 通常のファイルではないので読みません"));
  }
}

TEST(PosixLinksTest, CopyOfTheSourceRefusesALinkInTheDestination) {
  TestFolder folder;
  folder.Write("SITE/X4.TXT", "data");
  folder.Write("outside.txt", "keep");
  folder.MakeFolder("OUT");
  ASSERT_EQ(symlink(folder.Native("outside.txt").c_str(), folder.Native("OUT/x4.txt").c_str()), 0);
  std::vector<std::string> links;
  Status s = folder.fs().CopyPlainFiles("C:\\SITE\\", "C:\\OUT\\", &links);
  EXPECT_EQ(s.ToString(),
            Sjis("C:\\OUT\\X4.TXT: シンボリック リンクなので、リンク先には何も書きません"));
  EXPECT_EQ(folder.Read("outside.txt"), "keep");
}

TEST(PosixLinksTest, ReplacingKeepsTheModeAndRefusesAReadOnlyFile) {
  TestFolder folder;
  FileSystem& fs = folder.fs();
  folder.Write("DICT.TXT", "old");
  folder.Write("DICT.TMP", "new");
  ASSERT_EQ(chmod(folder.Native("DICT.TXT").c_str(), 0640), 0);
  ASSERT_TRUE(fs.ReplaceFile("C:\\DICT.TMP", "C:\\DICT.TXT").ok());
  struct stat st;
  ASSERT_EQ(stat(folder.Native("DICT.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Read("DICT.TXT"), "new");

  folder.Write("DICT.TMP", "newer");
  ASSERT_EQ(chmod(folder.Native("DICT.TXT").c_str(), 0444), 0);
  Status s = fs.ReplaceFile("C:\\DICT.TMP", "C:\\DICT.TXT");
  EXPECT_EQ(s.ToString(), Sjis("C:\\DICT.TXT: 読み取り専用なので置き換えません"));
  EXPECT_EQ(folder.Read("DICT.TXT"), "new");
  EXPECT_EQ(folder.Read("DICT.TMP"), "newer");
}

TEST(PosixLinksTest, LinkTargetNamesWhereALinkLeads) {
  TestFolder folder;
  FileSystem& fs = folder.fs();
  folder.Write("SHARED/KISHITU.TXT", "x");
  folder.MakeFolder("PAT");
  ASSERT_EQ(symlink("../SHARED/KISHITU.TXT", folder.Native("PAT/KISHITU.TXT").c_str()), 0);
  ASSERT_EQ(symlink("../SHARED/NONE.TXT", folder.Native("PAT/DANGLING.TXT").c_str()), 0);
  folder.Write("PAT/SHITU.TXT", "y");
  std::string target;
  ASSERT_TRUE(fs.LinkTarget("C:\\PAT\\kishitu.txt", &target).ok());
  EXPECT_EQ(target, "C:\\SHARED\\KISHITU.TXT");
  ASSERT_TRUE(fs.LinkTarget("C:\\PAT\\shitu.txt", &target).ok());
  EXPECT_EQ(target, "C:\\PAT\\shitu.txt");  // not a link: the name as given
  EXPECT_FALSE(fs.LinkTarget("C:\\PAT\\DANGLING.TXT", &target).ok());
}

}  // namespace
}  // namespace ver4conv
