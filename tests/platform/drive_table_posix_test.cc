#include "platform/drive_table.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

TEST(DriveTableTest, ZIsTheRootAndDrivesFolderAddsLetters) {
  TestFolder sys;
  sys.MakeFolder("data/site");
  sys.MakeFolder("drives/d:");
  ASSERT_EQ(symlink(sys.Native("data").c_str(), sys.Native("drives/c:").c_str()), 0);
  ASSERT_EQ(symlink(sys.Native("nowhere").c_str(), sys.Native("drives/e:").c_str()), 0);
  sys.MakeFolder("drives/notes");
  DriveTable table = DriveTable::Load(sys.native());
  EXPECT_EQ(table.Letters(), (std::vector<char>{'C', 'D', 'Z'}));
  EXPECT_EQ(table.Root('z'), "/");
  EXPECT_EQ(table.Root('c'), sys.Native("drives/c:"));
  EXPECT_FALSE(table.Root('E'));  // a link to nothing is a drive that is not ready
}

// A drive list names a linked drive by where the link leads, never by the drives folder's own
// entry: a plain folder there, and Z:, have no name of their own.
TEST(DriveTableTest, DisplayNameIsTheLastFolderNameOfWhereTheDriveLeads) {
  TestFolder sys;
  sys.MakeFolder("projects/site data");
  sys.MakeFolder("drives/d:");
  ASSERT_EQ(symlink(sys.Native("projects/site data").c_str(), sys.Native("drives/c:").c_str()), 0);
  // A link to a link: the name is the last target's.
  ASSERT_EQ(symlink(sys.Native("drives/c:").c_str(), sys.Native("second").c_str()), 0);
  ASSERT_EQ(symlink(sys.Native("second").c_str(), sys.Native("drives/e:").c_str()), 0);
  ASSERT_EQ(symlink("/", sys.Native("drives/r:").c_str()), 0);
  DriveTable table = DriveTable::Load(sys.native());
  EXPECT_EQ(table.DisplayName('c'), "site data");
  EXPECT_EQ(table.DisplayName('D'), "");
  EXPECT_EQ(table.DisplayName('e'), "site data");
  EXPECT_EQ(table.DisplayName('r'), "");
  EXPECT_EQ(table.DisplayName('z'), "");
  EXPECT_EQ(table.DisplayName('q'), "");  // not mapped
}

TEST(DriveTableTest, ToWindowsNameTakesTheLongestRoot) {
  TestFolder sys;
  sys.MakeFolder("data/site");
  ASSERT_EQ(symlink(sys.Native("data").c_str(), sys.Native("c").c_str()), 0);
  DriveTable table;
  table.Map('C', sys.Native("c"));
  EXPECT_EQ(table.ToWindowsName(sys.Native("data/site")), "C:\\site");
  EXPECT_EQ(table.ToWindowsName(sys.Native("data/site/")), "C:\\site\\");
  EXPECT_EQ(table.ToWindowsName(sys.Native("data/new/deeper")), "C:\\new\\deeper");
  EXPECT_EQ(table.ToWindowsName(sys.Native("data")), "C:\\");
  EXPECT_EQ(table.ToWindowsName("/"), "Z:\\");
  // Beside the mapped folder, not inside it: only Z: holds it.
  std::string other = table.ToWindowsName(sys.Native("database")).value_or("");
  EXPECT_EQ(other.substr(0, 3), "Z:\\");
}

// What a person types into a folder field reaches this as it stands: an empty or relative name
// lies on no drive (an empty one once ended the window with an uncaught exception).
TEST(DriveTableTest, ToWindowsNameOfAnEmptyOrRelativeNameIsNothing) {
  DriveTable table;
  for (const char* typed : {"", "x", "patterns/old", "C:", ":"})
    EXPECT_EQ(table.ToWindowsName(typed), std::nullopt) << typed;
}

}  // namespace
}  // namespace ver4conv
