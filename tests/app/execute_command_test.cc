#include "app/execute_command.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/memory_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsOperation;
using testing::MemoryFileSystem;
using testing::S;
using Events = std::vector<std::string>;

const std::string kTitle = "Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム";
const std::string kBadPath = "指定されたパスは正しくありません。";
const std::string kQuestion = "question|" + kTitle + "|ﾌｫﾙﾀﾞがありません。新規作成しますか？";
const std::string kSuccessLine = "line|変換が正常に終了しました。";
const Events kRunEvents = {"line|只今変換中！　しばらくお待ちください。", "events", "busy|1",
                           "busy|0", kSuccessLine};

class ExecuteCommandTest : public ::testing::Test {
 protected:
  ExecuteCommandTest() {
    folder_.Write("SITE/X1.txt", "1,1.50,,\r\n");  // no soil text: no dictionary needed
    folder_.Write("SITE/memo.txt", "memo");
  }

  ExecuteResult Run(const char* source, const char* destination) {
    return command_.Run(S(source), S(destination));
  }

  testing::TestFolder folder_;
  testing::FakeUserInterface ui_;
  Platform platform_{folder_.fs(), ui_, "C:\\SYSTEM"};
  AppState state_;
  ExecuteCommand command_{platform_, state_};
};

TEST_F(ExecuteCommandTest, RefusedNamesGiveTheirBoxAndFocus) {
  EXPECT_EQ(Run(" C:\\SITE\\\\ ", "C:\\OUT"), ExecuteResult::kRefused);
  EXPECT_EQ(ui_.events, (Events{"exclamation|C:\\SITE\\\\|" + kBadPath, "focus|source", "line|"}));

  ui_.events.clear();
  EXPECT_EQ(Run("C:\\SITE", "Q:\\OUT"), ExecuteResult::kRefused);
  EXPECT_EQ(ui_.events, (Events{"exclamation|Q:\\OUT|" + kBadPath, "focus|destination", "line|"}));

  // A blank name is refused by validation, with the drive message first.
  ui_.events.clear();
  EXPECT_EQ(Run("  ", "C:\\OUT"), ExecuteResult::kRefused);
  ASSERT_EQ(ui_.events.size(), 4u);
  EXPECT_EQ(ui_.events[0].substr(0, 12), "information|");
  EXPECT_EQ(ui_.events[1], "exclamation||" + kBadPath);
  EXPECT_FALSE(folder_.Has("OUT"));
}

TEST_F(ExecuteCommandTest, DataSetChecks) {
  struct Case {
    const char* source;
    const char* destination;
    std::string box;
  } cases[] = {
      {"C:\\SITE", "C:\\OUT\\", "exclamation|C:\\SITE\\|最後のﾃﾞｨﾚｸﾄﾘに「￥」は要りません。"},
      {"C:\\SITE", "C:\\", "exclamation|C:\\SITE\\|最後のﾃﾞｨﾚｸﾄﾘに「￥」は要りません。"},
      {"C:\\EMPTY", "C:\\OUT", "exclamation|C:\\EMPTY\\|Ｖｅｒ４のデータではありません。"},
      // An X1.txt of no bytes holds no layer: not a data set to convert.
      {"C:\\EMPTYX1", "C:\\OUT", "exclamation|C:\\EMPTYX1\\|Ｖｅｒ４のデータではありません。"},
      {"C:\\SITE", " c:\\site ",
       "exclamation|C:\\SITE\\|変換元と変換先に同じフォルダは指定できません。"},
  };
  folder_.MakeFolder("EMPTY");
  folder_.Write("EMPTYX1/X1.txt", "");
  for (const Case& c : cases) {
    ui_.events.clear();
    EXPECT_EQ(Run(c.source, c.destination), ExecuteResult::kRefused) << c.destination;
    EXPECT_EQ(ui_.events, (Events{c.box, "line|"})) << c.destination;
  }
  // Only looked at: no X1.txt appears in the folder that was refused.
  EXPECT_FALSE(folder_.Has("EMPTY/X1.txt"));
  EXPECT_FALSE(folder_.Has("OUT"));
}

TEST_F(ExecuteCommandTest, OneQuestionThenEveryMissingLevelIsCreated) {
  folder_.MakeFolder("A");
  EXPECT_EQ(Run("C:\\SITE", "C:\\A\\B\\C"), ExecuteResult::kSuccess);
  Events expected = {"question|" + kTitle + "|ﾌｫﾙﾀﾞがありません。新規作成しますか？"};
  expected.insert(expected.end(), kRunEvents.begin(), kRunEvents.end());
  EXPECT_EQ(ui_.events, expected);
  EXPECT_EQ(folder_.Read("A/B/C/memo.txt"), "memo");
  EXPECT_EQ(state_.ClearMessagePending, 1);
}

TEST_F(ExecuteCommandTest, NoCreatesNothingAndCopiesNothing) {
  ui_.answer = false;
  EXPECT_EQ(Run("C:\\SITE", "C:\\A\\B"), ExecuteResult::kRefused);
  EXPECT_EQ(ui_.events,
            (Events{"question|" + kTitle + "|ﾌｫﾙﾀﾞがありません。新規作成しますか？", "line|"}));
  EXPECT_FALSE(folder_.Has("A"));
}

TEST_F(ExecuteCommandTest, ExistingDestinationIsUsedWithoutQuestion) {
  folder_.Write("OUT/keep.txt", "kept");
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT "), ExecuteResult::kSuccess);
  EXPECT_EQ(ui_.events, kRunEvents);
  EXPECT_EQ(folder_.Read("OUT/keep.txt"), "kept");
  EXPECT_EQ(folder_.Read("OUT/memo.txt"), "memo");
}

TEST_F(ExecuteCommandTest, FailureIsReportedAndNeverAsSuccess) {
  folder_.MakeFolder("OUT/memo.txt");  // a folder stands where a copied file must go
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed);
  Events expected = {kRunEvents[0],
                     kRunEvents[1],
                     kRunEvents[2],
                     "busy|0",
                     "line|",
                     "exclamation|" + kTitle +
                         "|変換中にエラーが発生しました。\nC:\\OUT\\memo.txt: Is a directory"};
  EXPECT_EQ(ui_.events, expected);
  EXPECT_EQ(folder_.Read("SITE/memo.txt"), "memo");
}

// A text cut to fit the old release is a change to the data the user must hear of, even though
// the run succeeded.
TEST_F(ExecuteCommandTest, NoticesAreShownBeforeTheSuccessLine) {
  folder_.Write("SITE/X120.TXT", "1,1," + std::string(320, 'x') + "\r\n");
  folder_.MakeFolder("OUT");
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT "), ExecuteResult::kSuccess);
  Events expected(kRunEvents.begin(), kRunEvents.end() - 1);
  expected.push_back(
      "information|" + kTitle +
      "|X120.TXT 1件目: 文字列が300バイトを超えるため、超えた部分を切り捨てました。");
  expected.push_back(kSuccessLine);
  EXPECT_EQ(ui_.events, expected);
}

// Read as a name of the system, the native name "a\b.txt" would be the file b.txt of a folder a.
// Such a file reaches the destination under its own name or stops the run naming it: it never
// takes the place of another folder's file, and is never left behind unsaid.
TEST_F(ExecuteCommandTest, NameHoldingABackslashIsNeverAPath) {
  folder_.Write("SITE/a\\b.txt", "odd name");
  folder_.Write("SITE/a/b.txt", "in a subfolder");
  folder_.MakeFolder("OUT/a");
  ExecuteResult result = Run("C:\\SITE", "C:\\OUT");
  EXPECT_FALSE(folder_.Has("OUT/a/b.txt"));
  if (result == ExecuteResult::kSuccess) {
    EXPECT_EQ(folder_.Read("OUT/a\\b.txt"), "odd name");
  } else {
    EXPECT_EQ(result, ExecuteResult::kFailed);
    EXPECT_NE(ui_.events.back().find("a\\b.txt"), std::string::npos) << ui_.events.back();
  }
  EXPECT_EQ(folder_.Read("SITE/a\\b.txt"), "odd name");
}

// A front end that lets events in while busy must not start a second run on the same files.
TEST_F(ExecuteCommandTest, SecondRunWhileBusyIsRefused) {
  struct ReentrantUi : testing::FakeUserInterface {
    ExecuteCommand* command = nullptr;
    ExecuteResult inner = ExecuteResult::kSuccess;
    void ProcessPendingEvents() override { inner = command->Run("C:\\SITE", "C:\\OUT2"); }
  } ui;
  Platform platform{folder_.fs(), ui, "C:\\SYSTEM"};
  ExecuteCommand command(platform, state_);
  ui.command = &command;
  folder_.MakeFolder("OUT");
  EXPECT_EQ(command.Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess);
  EXPECT_EQ(ui.inner, ExecuteResult::kBusy);
  EXPECT_FALSE(folder_.Has("OUT2"));
}

// One run on the in-memory file system, for the failures the disk cannot be made to give.
struct MemoryRun {
  MemoryRun() { fs.AddFile("C:\\SITE\\X1.txt", "1,1.50,,\r\n"); }

  ExecuteResult Run(const char* source, const char* destination) {
    Platform platform{fs, ui, "C:\\SYSTEM"};
    ExecuteCommand command(platform, state);
    ExecuteResult result = command.Run(source, destination);
    added = command.added_entries();
    return result;
  }

  MemoryFileSystem fs;
  testing::FakeUserInterface ui;
  AppState state;
  std::vector<AddedEntry> added;
};

TEST(ExecuteCommandFaultTest, FolderThatCannotBeCreatedStopsTheRun) {
  struct Case {
    const char* name_contains;
    const char* folder;  // the level whose creation fails
  } cases[] = {{"A\\B", "C:\\A\\B"}, {"B\\C", "C:\\A\\B\\C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    MemoryRun run;
    run.fs.AddFolder("C:\\A");
    run.fs.AddFault(Fault::OnNames(c.name_contains, {FsOperation::kCreateFolder}));
    EXPECT_EQ(run.Run("C:\\SITE", "C:\\A\\B\\C"), ExecuteResult::kFailed);
    EXPECT_EQ(run.ui.events, (Events{kQuestion, "busy|0", "line|",
                                     "exclamation|" + kTitle + "|変換中にエラーが発生しました。\n" +
                                         c.folder + ": injected failure"}));
    EXPECT_EQ(run.fs.calls(FsOperation::kCopyFile), 0);
  }
}

// An entry added to a shared dictionary stays there whatever happens later in the run, so the
// run reports it also when it fails.
TEST(ExecuteCommandFaultTest, EntriesAddedBeforeAFailureAreReported) {
  MemoryRun run;
  run.fs.AddFile("C:\\SITE\\X1.txt", "1,1.50,,gravel\r\n");
  run.fs.AddFile("C:\\SITE\\X4.TXT", "1,2.00,,,\r\n");
  run.fs.AddFile("C:\\OLD\\MAJIRI.TXT", "");
  run.fs.AddFile("C:\\OLD\\SHITU.TXT", "");
  run.fs.AddFile("C:\\OLD\\KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
  run.fs.AddFolder("C:\\OUT");
  run.state.OldPatternFolder = "C:\\OLD\\";
  run.fs.AddFault(Fault::OnNames("N4.txt", {FsOperation::kNewWritableFile}));
  EXPECT_EQ(run.Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed);
  ASSERT_EQ(run.added.size(), 1u);
  EXPECT_EQ(run.added[0].dictionary, "KISHITU.TXT");
  EXPECT_EQ(run.added[0].code, "2000");
  EXPECT_EQ(run.added[0].term, "gravel");
  EXPECT_NE(run.fs.Contents("C:\\OLD\\KISHITU.TXT")->find("2000,gravel"), std::string::npos);
}

}  // namespace
}  // namespace ver4conv
