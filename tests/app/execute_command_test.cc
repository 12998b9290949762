#include "app/execute_command.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using Events = std::vector<std::string>;

const std::string kTitle = "Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム";
const std::string kBadPath = "指定されたパスは正しくありません。";
const Events kRunEvents = {"line|只今変換中！　しばらくお待ちください。", "events", "busy|1",
                           "busy|0", "line|変換が正常に終了しました。"};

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
      {"C:\\SITE", " c:\\site ",
       "exclamation|C:\\SITE\\|変換元と変換先に同じフォルダは指定できません。"},
  };
  folder_.MakeFolder("EMPTY");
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
                         "|変換中にエラーが発生しました。\nC:\\OUT\\memo.txt: " +
                         DisplayText(testing::FolderInTheWayCause())};
  EXPECT_EQ(ui_.events, expected);
  EXPECT_EQ(folder_.Read("SITE/memo.txt"), "memo");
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

}  // namespace
}  // namespace ver4conv
