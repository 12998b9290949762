// Writing the two settings files: both or neither, and nothing touched for a folder that the
// files could not give back.
#include "app/pattern_settings_writer.h"

#include <gtest/gtest.h>

#include "platform/error_texts.h"
#include "settings/pattern_folder_settings.h"
#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsOperation;

const std::string kVer4Before = "[PATDAT]\r\nC:\\PAT4\\\r\nkept\r\n";
const std::string kOldBefore = "[PATDAT]\r\nC:\\OLD\\\r\n";

// Of several system folders, each file is replaced where start-up reads it (else written into
// the first folder that exists), so that what was set is what the next start reads.
TEST(PatternSettingsWriterTest, ReplacesEachFileWhereItIsRead) {
  testing::TestFolder folder;
  folder.Write("STORE/Patdat.ini", "[PATDAT]\r\nC:\\STALE\\\r\nkept\r\n");
  folder.MakeFolder("WOW64");
  folder.MakeFolder("PAT4");
  folder.MakeFolder("OLD");
  const std::string folders = "C:\\NONE|C:\\STORE|C:\\WOW64";
  ASSERT_TRUE(WritePatternSettings(folder.fs(), folders, "C:\\PAT4\\", "C:\\OLD\\").ok());
  EXPECT_EQ(folder.Read("STORE/Patdat.ini"), "[PATDAT]\r\nC:\\OLD\\\r\nkept\r\n");
  EXPECT_EQ(folder.Read("STORE/Patdat32.ini"), "[PATDAT]\r\nC:\\PAT4\\\r\n");
  EXPECT_FALSE(folder.Has("WOW64/Patdat.ini"));
  EXPECT_FALSE(folder.Has("STORE/Patdat.TMP"));
}

// Start-up reads the setting up to the first ",": "C:\PAT,4\" would come back as "C:\PAT".
TEST(PatternSettingsWriterTest, AFolderTheFilesCannotGiveBackIsRefusedBeforeAnyWrite) {
  for (bool ver4_has_it : {true, false}) {
    testing::MemoryFileSystem fs;
    fs.AddFile("C:\\SYS\\Patdat32.ini", kVer4Before);
    fs.AddFile("C:\\SYS\\Patdat.ini", kOldBefore);
    const std::string comma = "C:\\PAT,4";
    Status s = WritePatternSettings(fs, "C:\\SYS", ver4_has_it ? comma : "C:\\NEW4",
                                    ver4_has_it ? "C:\\NEWOLD" : comma);
    EXPECT_EQ(s.ToString(), "C:\\PAT,4\\: " + Cause(Errors().setting_cannot_hold));
    EXPECT_EQ(fs.calls(FsOperation::kNewWritableFile), 0);
    EXPECT_EQ(fs.Contents("C:\\SYS\\Patdat32.ini"), kVer4Before);
    EXPECT_EQ(fs.Contents("C:\\SYS\\Patdat.ini"), kOldBefore);
    EXPECT_FALSE(CheckSettingCanHold(comma).ok());
  }
  EXPECT_TRUE(CheckSettingCanHold("C:\\PAT4").ok());
}

// Patdat32.ini is replaced first; when Patdat.ini then cannot be, Patdat32.ini takes back what it
// held, or goes again when there was none.
TEST(PatternSettingsWriterTest, WhenTheSecondFileFailsTheFirstIsAsBefore) {
  for (bool existed : {true, false}) {
    testing::MemoryFileSystem fs;
    if (existed) fs.AddFile("C:\\SYS\\Patdat32.ini", kVer4Before);
    fs.AddFile("C:\\SYS\\Patdat.ini", kOldBefore);
    fs.AddFault(Fault::OnNames("Patdat.ini", {FsOperation::kReplaceFile}));
    Status s = WritePatternSettings(fs, "C:\\SYS", "C:\\NEW4", "C:\\NEWOLD");
    EXPECT_EQ(s.file(), "C:\\SYS\\Patdat.ini") << s.ToString();
    EXPECT_EQ(fs.Contents("C:\\SYS\\Patdat32.ini"),
              existed ? std::optional<std::string>(kVer4Before) : std::nullopt);
    EXPECT_EQ(fs.Contents("C:\\SYS\\Patdat.ini"), kOldBefore);
    EXPECT_EQ(fs.Snapshot("C:\\SYS").size(), existed ? 2u : 1u) << "no temporary is left";
  }
}

}  // namespace
}  // namespace ver4conv
