#include "app/validate_folder_name.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

constexpr char kDriveMessage[] =
    "information|Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム|規定値のドライブ名が正しくありません。"
    "ドライブ名は１文字のアルファベットと \":\" でなければいけません。  例 \"C:\", \"D:\"...";

struct Case {
  const char* typed;
  bool accepted;
  const char* left;  // the name as validation leaves it
  bool drive_message;
};

TEST(ValidateFolderNameTest, StepsInOrder) {
  const Case cases[] = {
      {"C:", true, "C:\\", false},
      {"c:data", true, "c:\\data\\", false},
      {" C:\\DATA ", true, "C:\\DATA\\", false},
      {"C:\\DATA\\", true, "C:\\DATA\\", false},
      {"C:\\DATA\\\\", false, "C:\\DATA\\\\", false},
      {" C:\\DA*TA ", false, "C:\\DA*TA", false},
      {"C:\\A?", false, "C:\\A?", false},
      {"\\DATA", false, "\\DATA", true},
      {"", false, "", true},
      {"C", false, "C", true},
      {"Ｃ:\\DATA", false, "Ｃ:\\DATA", true},
      {"Q:DATA", false, "Q:\\DATA", false},  // no drive Q: no final "\" added
      {"C:\\地盤\\表層", true, "C:\\地盤\\表層\\", false},
      {"C:\\表", true, "C:\\表\\", false},  // the trail byte of 表 is no final "\"
  };
  testing::TestFolder folder;
  for (const Case& c : cases) {
    testing::FakeUserInterface ui;
    std::string name = S(c.typed);
    EXPECT_EQ(ValidateFolderName(name, folder.fs(), ui), c.accepted) << c.typed;
    EXPECT_EQ(name, S(c.left)) << c.typed;
    EXPECT_EQ(ui.events, c.drive_message ? std::vector<std::string>{kDriveMessage}
                                         : std::vector<std::string>{})
        << c.typed;
  }
}

// A network name has no drive: the drive message then says how to give it one, with the share
// as typed (the trail byte of 表 is no separator).
TEST(ValidateFolderNameTest, NetworkNamesHearHowToMapADrive) {
  const std::string hint =
      "\n\nネットワーク上のフォルダは、ドライブ文字を割り当ててから指定してください。\n例: "
      "コマンド プロンプトで net use Z: ";
  const struct {
    const char* typed;
    const char* share;  // nullptr: the drive message alone
  } cases[] = {
      {"\\\\server\\share\\data\\site1", "\\\\server\\share"},
      {" \\\\server\\share ", "\\\\server\\share"},
      {"\\\\表\\地盤\\site1", "\\\\表\\地盤"},
      {"\\\\server", nullptr},
      {"\\\\server\\", nullptr},
      {"\\\\\\share", nullptr},
  };
  testing::TestFolder folder;
  for (const auto& c : cases) {
    testing::FakeUserInterface ui;
    std::string name = S(c.typed);
    EXPECT_FALSE(ValidateFolderName(name, folder.fs(), ui)) << c.typed;
    std::string expected = kDriveMessage;
    if (c.share != nullptr)
      expected += hint + c.share + " を実行し、Z:\\ で始まる名前で指定します。";
    EXPECT_EQ(ui.events, std::vector<std::string>{expected}) << c.typed;
  }
}

}  // namespace
}  // namespace ver4conv
