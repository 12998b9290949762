#include "app/pattern_settings_writer.h"

#include <gtest/gtest.h>

#include "settings/pattern_folder_settings.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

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

}  // namespace
}  // namespace ver4conv
