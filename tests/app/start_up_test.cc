#include "app/start_up.h"

#include <gtest/gtest.h>

#include "soil/dictionary_memo.h"
#include "support/fake_ui.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

const std::string kPatdatBox =
    "plain|Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム| PATDAT の設定がありません.";

TEST(StartUpTest, WithoutTheVer4SettingTheProgramEnds) {
  for (const char* contents : {static_cast<const char*>(nullptr), "", "C:\\PAT4\\\r\n"}) {
    testing::TestFolder folder;
    folder.MakeFolder("SYS");
    if (contents) folder.Write("SYS/Patdat32.ini", contents);
    testing::FakeUserInterface ui;
    Platform platform{folder.fs(), ui, "C:\\SYS"};
    AppState state;
    EXPECT_FALSE(StartUp(platform, state));
    EXPECT_EQ(ui.events, std::vector<std::string>{kPatdatBox});
  }
}

TEST(StartUpTest, LoadsWhatTheSettingsName) {
  testing::TestFolder folder;
  folder.Write("SYS/Patdat32.ini", "x\r\nC:\\PAT4\\\r\n");
  folder.Write("SYS/Patdat.ini", "x\r\nC:\\OLD\\\r\n");
  folder.Write("PAT4/KISHITU.TXT", "1,B,,,0,0\r\n2,A,,,0,0\r\n");
  folder.Write("OLD/KISHITU.TXT", "5010," + S("砂") + ",,,,\r\n");
  testing::FakeUserInterface ui;
  Platform platform{folder.fs(), ui, "C:\\SYS"};
  AppState state;
  state.ClearMessagePending = 1;
  ASSERT_TRUE(StartUp(platform, state));
  EXPECT_TRUE(ui.events.empty());
  EXPECT_EQ(state.ClearMessagePending, 0);
  EXPECT_EQ(state.Ver4PatternFolder, "C:\\PAT4\\");
  EXPECT_EQ(state.OldPatternFolder, "C:\\OLD\\");
  ASSERT_EQ(state.dictionaries.Ver4KishituTable.size(), 2u);
  EXPECT_EQ(state.dictionaries.Ver4KishituTable[0].name, "A");
  ASSERT_EQ(state.dictionaries.OldKishituTable.size(), 1u);
  // Without Patdat.ini the old tables stay empty and start-up goes on.
  folder.Write("SYS/Patdat.ini", "");
  AppState without_old;
  ASSERT_TRUE(StartUp(platform, without_old));
  EXPECT_EQ(without_old.OldPatternFolder, "");
  EXPECT_TRUE(without_old.dictionaries.OldKishituTable.empty());
}

// The entries start-up read of the soil dictionaries are kept for the first run's X1, under the
// name X1 reads them by, with the bytes they came from.
TEST(StartUpTest, KeepsTheSoilDictionariesEntriesForX1) {
  testing::TestFolder folder;
  folder.Write("SYS/Patdat32.ini", "x\r\nC:\\PAT4\\\r\n");
  folder.Write("SYS/Patdat.ini", "x\r\nC:\\KEPT\\\r\n");
  const std::string kishitu = "5010," + S("砂") + ",,,,\r\n";
  folder.Write("KEPT/KISHITU.TXT", kishitu);
  testing::FakeUserInterface ui;
  Platform platform{folder.fs(), ui, "C:\\SYS"};
  AppState state;
  ASSERT_TRUE(StartUp(platform, state));
  std::vector<DictionaryEntry> entries;
  ASSERT_TRUE(state.dictionary_memo->TakeEntries("C:\\KEPT\\KISHITU.TXT", kishitu, &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0][1], S("砂"));
}

// A bad line in KISHITU.TXT once stopped the loading before KONNYU.TXT, and X4 then gave "00"
// for every inclusion. Start-up stays silent; the failure waits for the conversion that needs it.
TEST(StartUpTest, BadKishituLineLeavesTheInclusionTableLoaded) {
  testing::TestFolder folder;
  folder.Write("SYS/Patdat32.ini", "x\r\nC:\\PAT4\\\r\n");
  folder.Write("SYS/Patdat.ini", "x\r\nC:\\OLD\\\r\n");
  for (const char* dir : {"PAT4", "OLD"}) {
    folder.Write(std::string(dir) + "/KISHITU.TXT", "5010,A,,,,\r\n99999,B,,,,\r\n");
    folder.Write(std::string(dir) + "/KONNYU.TXT", "5," + S("礫") + ",,,,\r\n");
  }
  testing::FakeUserInterface ui;
  Platform platform{folder.fs(), ui, "C:\\SYS"};
  AppState state;
  ASSERT_TRUE(StartUp(platform, state));
  EXPECT_TRUE(ui.events.empty());
  const SoilDictionaries& d = state.dictionaries;
  EXPECT_TRUE(d.OldKishituTable.empty());
  EXPECT_EQ(d.OldKishituLoad.file(), "C:\\OLD\\KISHITU.TXT");
  ASSERT_EQ(d.OldKonnyuTable.size(), 1u);
  EXPECT_EQ(InclusionCode(d.OldKonnyuTable, S("礫")), "05");
  EXPECT_EQ(d.Ver4KonnyuTable.size(), 1u);
}

}  // namespace
}  // namespace ver4conv
