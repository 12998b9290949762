// The file system of the machine the tests run on, in a temporary folder reached as C:.
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/native_path.h"

#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

TEST(FileSystemTest, NamesMatchRegardlessOfCase) {
  TestFolder folder;
  folder.Write("Site1/x7.txt", "abc");
  FileSystem& fs = folder.fs();
  EXPECT_TRUE(fs.Exists("C:\\SITE1\\X7.TXT"));
  EXPECT_TRUE(fs.IsFolder("c:\\site1"));
  EXPECT_EQ(fs.FileLength("C:\\site1\\X7.TXT"), 3);
  std::string contents;
  ASSERT_TRUE(fs.ReadFile("C:\\SITE1\\X7.txt", &contents).ok());
  EXPECT_EQ(contents, "abc");
  ASSERT_TRUE(fs.DeleteFile("C:\\SITE1\\X7.txt").ok());
  EXPECT_FALSE(folder.Has("Site1/x7.txt"));
}

TEST(FileSystemTest, CreatingReplacesAFileOfAnotherCase) {
  TestFolder folder;
  folder.Write("n1.TXT", "old");
  std::unique_ptr<WritableFile> file;
  ASSERT_TRUE(folder.fs().NewWritableFile("C:\\N1.txt", &file).ok());
  ASSERT_TRUE(file->Append("new").ok());
  ASSERT_TRUE(file->Close().ok());
  // The listing shows the spelling on the disk, also where names are compared regardless of case.
  std::vector<std::string> names;
  ASSERT_TRUE(folder.fs().ListPlainFiles("C:\\", &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"N1.txt"});
  EXPECT_EQ(folder.Read("N1.txt"), "new");
}

TEST(FileSystemTest, JapaneseNamesAndTrailBytesThatEqualBackslash) {
  TestFolder folder;
  folder.Write("表/ソフト.txt", "x");
  EXPECT_EQ(folder.fs().FileLength(S("C:\\表\\ソフト.txt")), 1);
  std::vector<std::string> names;
  ASSERT_TRUE(folder.fs().ListPlainFiles(S("C:\\表\\"), &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{S("ソフト.txt")});
}

// The listing gives names the system can use; CopyPlainFiles copies the others all the same.
TEST(FileSystemTest, NamesWithoutShiftJisFormAreLeftOutOfTheListing) {
  TestFolder folder;
  for (const char* name : {"\xF0\x9F\x98\x80.txt", "caf\xC3\xA9.jpg", "a\u00A5b.txt", "ok.txt"})
    folder.Write(std::string("D/") + name, "x");
  std::vector<std::string> names;
  ASSERT_TRUE(folder.fs().ListPlainFiles("C:\\D", &names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"ok.txt"});
}

TEST(FileSystemTest, CopyReplaceAndFolders) {
  TestFolder folder;
  FileSystem& fs = folder.fs();
  folder.Write("a.txt", "A");
  folder.Write("b.txt", "B");
  ASSERT_TRUE(fs.CopyFile("C:\\a.txt", "C:\\b.txt").ok());
  EXPECT_EQ(folder.Read("b.txt"), "A");
  folder.Write("a.tmp", "T");
  ASSERT_TRUE(fs.ReplaceFile("C:\\a.tmp", "C:\\a.txt").ok());
  EXPECT_EQ(folder.Read("a.txt"), "T");
  EXPECT_FALSE(folder.Has("a.tmp"));
  ASSERT_TRUE(fs.CreateFolder("C:\\NEW").ok());
  EXPECT_TRUE(fs.IsFolder("C:\\new"));
  EXPECT_FALSE(fs.CreateFolder("C:\\NEW").ok());
  EXPECT_TRUE(fs.SameFile("C:\\NEW", "C:\\new\\"));
  EXPECT_FALSE(fs.SameFile("C:\\NEW", "C:\\"));
}

// Several files replaced in one call, in order: the one that cannot be (its copy is missing)
// stops it, and it and those after it are as they were.
TEST(FileSystemTest, ReplacingSeveralFilesStopsAtTheFirstThatFails) {
  TestFolder folder;
  for (const char* name : {"a", "b", "c"}) folder.Write(std::string(name) + ".txt", "old");
  folder.Write("a.tmp", "new a");
  folder.Write("c.tmp", "new c");
  size_t replaced = 9;
  Status s = folder.fs().ReplaceFiles(
      {{"C:\\a.tmp", "C:\\a.txt"}, {"C:\\b.tmp", "C:\\b.txt"}, {"C:\\c.tmp", "C:\\c.txt"}},
      &replaced);
  EXPECT_EQ(s.file(), "C:\\b.tmp");
  EXPECT_EQ(replaced, 1u);
  EXPECT_EQ(folder.Read("a.txt"), "new a");
  EXPECT_EQ(folder.Read("b.txt"), "old");
  EXPECT_EQ(folder.Read("c.txt"), "old");
  EXPECT_EQ(folder.Read("c.tmp"), "new c");
}

// Copies go through a buffer of a fixed size: a file of several pieces, every byte value in it,
// arrives exactly, also over a longer file, and a file copied onto itself stays as it was.
TEST(FileSystemTest, CopiesOfFilesLargerThanTheBufferAreExact) {
  TestFolder folder;
  FileSystem& fs = folder.fs();
  std::string big(3 * kReadChunkSize + 123, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7 + i / 251) % 256);
  folder.Write("SRC/big.bin", big);
  folder.Write("OUT/big.bin", std::string(5 * kReadChunkSize, 'o'));
  std::vector<std::string> links;
  ASSERT_TRUE(fs.CopyPlainFiles("C:\\SRC", "C:\\OUT", &links).ok());
  EXPECT_TRUE(folder.Read("OUT/big.bin") == big);
  ASSERT_TRUE(fs.CopyFile("C:\\SRC\\big.bin", "C:\\OUT\\copy.bin").ok());
  EXPECT_TRUE(folder.Read("OUT/copy.bin") == big);

  ASSERT_TRUE(fs.CopyFile("C:\\SRC\\big.bin", "C:\\src\\BIG.BIN").ok());
  EXPECT_TRUE(folder.Read("SRC/big.bin") == big);
  ASSERT_TRUE(fs.CopyPlainFiles("C:\\SRC", "C:\\src", &links).ok());
  EXPECT_TRUE(folder.Read("SRC/big.bin") == big);
}

// Root ignores permissions, so the failure here is a folder standing where a file must go.
TEST(FileSystemTest, FailuresNameTheFileAndTheCause) {
  TestFolder folder;
  folder.Write("a.txt", "A");
  folder.MakeFolder("OUT/a.txt");
  Status s = folder.fs().CopyFile("C:\\a.txt", "C:\\OUT\\a.txt");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.file(), "C:\\OUT\\a.txt");
  EXPECT_EQ(s.cause(), testing::FolderInTheWayCause());
  std::string contents;
  s = folder.fs().ReadFile("Q:\\a.txt", &contents);
  EXPECT_EQ(s.ToString(), Sjis("Q:\\a.txt: ドライブ Q: の準備ができていません"));
  // A rename names the copy that would have moved and the file it would have replaced.
  s = folder.fs().ReplaceFile("C:\\a.tmp", "C:\\a.txt");
  EXPECT_EQ(s.ToString(),
            Sjis("C:\\a.tmp: C:\\a.txt を置き換えられません: ") + testing::MissingFileCause());
}

TEST(FileSystemTest, ListFoldersForTheFolderLists) {
  TestFolder folder;
  folder.MakeFolder("D/beta");
  folder.MakeFolder("D/Alpha");
  folder.MakeFolder("D/.hidden");
  folder.Hide("D/.hidden");
  folder.Write("D/file.txt", "x");
  std::vector<std::string> names;
  ASSERT_TRUE(folder.fs().ListFolders("C:\\D\\", &names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta"}));
}

// A folder whose name has no Shift-JIS form is kept apart, as it is spelt, for the folder lists
// to show; the names the system can use leave it out.
TEST(FileSystemTest, ListFolderNamesGivesTheUnnameableApart) {
  TestFolder folder;
  folder.MakeFolder("D/現場");
  folder.MakeFolder("D/\xF0\x9F\x98\x80 smile");
  folder.MakeFolder("D/price \xE2\x82\xAC");
  folder.Write("D/\xE2\x82\xAC.txt", "a file is no folder");
  FolderNames folders;
  ASSERT_TRUE(folder.fs().ListFolderNames("C:\\D", &folders).ok());
  EXPECT_EQ(folders.names, (std::vector<std::string>{Sjis("現場")}));
  EXPECT_EQ(folders.unnameable,
            (std::vector<std::string>{"price \xE2\x82\xAC", "\xF0\x9F\x98\x80 smile"}));
  std::vector<std::string> names;
  ASSERT_TRUE(folder.fs().ListFolders("C:\\D", &names).ok());
  EXPECT_EQ(names, folders.names);
}

TEST(FileSystemTest, CurrentDriveAndFolder) {
  TestFolder folder;
  folder.MakeFolder("WORK");
  // Left again at the end: a folder that is current cannot be removed on Windows.
  std::string before = Sjis(folder.drives().ToWindowsName(CurrentNativeFolder()).value());
  EXPECT_TRUE(folder.fs().SetCurrentDrive('c'));
  EXPECT_FALSE(folder.fs().SetCurrentDrive('Q'));
  ASSERT_TRUE(folder.fs().SetCurrentFolder("C:\\work"));
  EXPECT_EQ(folder.fs().CurrentFolder(), "C:\\WORK");
  ASSERT_TRUE(folder.fs().SetCurrentFolder(before));
}

}  // namespace
}  // namespace ver4conv
