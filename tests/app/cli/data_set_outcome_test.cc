// The records a data set's report gives are the source's own, whether the conversions counted
// them as they read the files, the check read the files no conversion read, or the run ended
// before the check and the source was counted afterwards.
#include "app/cli/data_set_outcome.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/cli/recording_ui.h"
#include "app/data_set_check.h"
#include "app/start_up.h"
#include "platform/serialized_file_system.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::MemoryFileSystem;

TEST(DataSetOutcomeTest, RecordsAreThoseOfTheSource) {
  struct Case {
    const char* name;
    bool pattern_folder_set;
    std::function<void(MemoryFileSystem&)> change;
    DataSetResult result;
  } cases[] = {
      {"every file converted", true, [](MemoryFileSystem&) {}, DataSetResult::kConverted},
      {"X6.TXT left for want of the pattern folder", false,
       [](MemoryFileSystem& fs) {
         fs.AddFile("C:\\SITE\\X1.TXT", "1,1.50,,\r\n");  // no soil text: no dictionary needed
       },
       DataSetResult::kConverted},
      {"a file that is no Shift-JIS fails the run", true,
       [](MemoryFileSystem& fs) {
         fs.AddFile("C:\\SITE\\R30.TXT", "1,1.00,2,3,4,5\r\n2,2.00,2,3,\xFF,5\r\n");
       },
       DataSetResult::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    fs.LoadNativeFolder(VER4CONV_EXAMPLES "/site", "C:\\SITE");
    fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
    fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
    fs.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
    if (c.pattern_folder_set)
      fs.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
    c.change(fs);
    std::map<std::string, int> source_records;
    ASSERT_TRUE(CountVer4Records(fs, "C:\\SITE\\", &source_records).ok());
    ASSERT_GT(source_records["X6.TXT"], 0);

    RecordingUserInterface ui(nullptr, true);
    Platform platform{fs, ui, "C:\\SYSTEM"};
    AppState state;
    ASSERT_TRUE(StartUp(platform, state));
    DataSetOutcome outcome = ConvertDataSet(platform, state, ui, "C:\\SITE", "C:\\OUT", ".");
    EXPECT_EQ(outcome.result, c.result) << outcome.message;
    EXPECT_EQ(outcome.records, source_records);
  }
}

void LayOutExample(MemoryFileSystem& fs) {
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/site", "C:\\SITE");
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
  fs.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
  fs.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
}

DataSetOutcome ConvertExample(FileSystem& fs, int threads) {
  RecordingUserInterface ui(nullptr, true);
  Platform platform{fs, ui, "C:\\SYSTEM", threads};
  AppState state;
  EXPECT_TRUE(StartUp(platform, state));
  return ConvertDataSet(platform, state, ui, "C:\\SITE", "C:\\OUT", ".");
}

// X1's outputs are checked as soon as X1 is done, and the lines of every other conversion's
// outputs counted as soon as that conversion is done, where the file system may be shared (or the
// run has one thread); after the conversions where not: the report is the same. An output that
// cannot be read when its conversion is done is counted by the check after the conversions.
TEST(DataSetOutcomeTest, XOnesOutputsCheckedEarlyOrLateReportAlike) {
  MemoryFileSystem late_fs;
  LayOutExample(late_fs);
  const DataSetOutcome late = ConvertExample(late_fs, 4);  // not shared: checked at the end
  ASSERT_EQ(late.result, DataSetResult::kConverted) << late.message;
  ASSERT_TRUE(late.checked);
  ASSERT_FALSE(late.added.empty());
  ASSERT_GT(late.lines.at("N4.txt"), 0);
  for (bool first_read_fails : {false, true}) {
    for (int threads : {1, 4}) {
      SCOPED_TRACE(std::to_string(threads) + (first_read_fails ? ", first read fails" : ""));
      MemoryFileSystem memory;
      LayOutExample(memory);
      if (first_read_fails) {
        testing::Fault fault =
            testing::Fault::OnNames("N4.txt", {testing::FsOperation::kNewSequentialFile});
        fault.count = 1;
        memory.AddFault(fault);
      }
      SerializedFileSystem shared(memory);
      const DataSetOutcome early = ConvertExample(shared, threads);
      EXPECT_EQ(early.result, DataSetResult::kConverted) << early.message;
      EXPECT_TRUE(early.checked);
      EXPECT_TRUE(early.check.passed());
      EXPECT_EQ(early.lines, late.lines);
      EXPECT_EQ(early.added_for_record, late.added_for_record);
    }
  }
}

// A read of N1A.txt that fails once X1 has checked it fails the run's check, read early or late.
TEST(DataSetOutcomeTest, AFailedReadOfXOnesOutputsAfterXOneFailsTheRun) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    MemoryFileSystem memory;
    LayOutExample(memory);
    // The first opening for reading is X1's own check.
    testing::Fault fault =
        testing::Fault::OnNames("N1A.txt", {testing::FsOperation::kNewSequentialFile});
    fault.first = 2;
    memory.AddFault(fault);
    SerializedFileSystem shared(memory);
    const DataSetOutcome outcome = ConvertExample(shared, threads);
    EXPECT_EQ(outcome.result, DataSetResult::kFailed);
    EXPECT_FALSE(outcome.checked);
    EXPECT_NE(outcome.message.find("N1A.txt"), std::string::npos) << outcome.message;
  }
}

}  // namespace
}  // namespace ver4conv
