#include "app/execute_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "support/fake_ui.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"
#include "support/native_files.h"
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
                         "|変換中にエラーが発生しました。\nC:\\OUT\\memo.txt: "
                         "通常のファイルではないので書きません"};
  EXPECT_EQ(ui_.events, expected);
  EXPECT_FALSE(folder_.Has("OUT.ver4conv-staging"));
  EXPECT_EQ(folder_.Read("SITE/memo.txt"), "memo");
}

// The read-only attribute on Windows, no write permission on POSIX.
void SetWritable(const testing::TestFolder& folder, const std::string& relative, bool writable) {
  namespace fs = std::filesystem;
  fs::permissions(testing::Path(folder.Native(relative)),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  writable ? fs::perm_options::add : fs::perm_options::remove);
}

// The destination and what earlier runs left beside it, spelt otherwise than typed, are what
// the run takes over and moves into: never a second folder beside them. Another program may
// make the destination while the user reads the question.
TEST_F(ExecuteCommandTest, NamesBesideTheDestinationAreMatchedInAnyLetterCase) {
  struct Case {
    const char* what;
    std::function<void(const testing::TestFolder&)> before;
    std::function<void(const testing::TestFolder&)> while_asked;
  } cases[] = {
      {"the destination and leftovers spelt otherwise",
       [](const testing::TestFolder& f) {
         f.Write("out/keep.txt", "kept");
         f.Write("Out.Ver4conv-Staging/N1.txt", "cut off");
         f.Write("out.VER4CONV-LOCK", "");
       },
       nullptr},
      {"a cut-off move spelt otherwise",
       [](const testing::TestFolder& f) {
         f.Write("out/keep.txt", "kept");
         f.Write("OUT.ver4conv-MOVING/keep.txt", "kept");
       },
       nullptr},
      {"the destination made meanwhile", nullptr,
       [](const testing::TestFolder& f) { f.Write("out/keep.txt", "kept"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestFolder folder;
    folder.Write("SITE/X1.txt", "1,1.50,,\r\n");
    folder.Write("SITE/memo.txt", "memo");
    if (c.before) c.before(folder);
    testing::FakeUserInterface ui;
    ui.on_message = [&] {
      if (c.while_asked) c.while_asked(folder);
    };
    Platform platform{folder.fs(), ui, "C:\\SYSTEM"};
    AppState state;
    ExecuteCommand command(platform, state);
    EXPECT_EQ(command.Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess) << ui.events.back();
    EXPECT_EQ(folder.Spellings(""), (std::vector<std::string>{"SITE", "out"}));
    EXPECT_EQ(folder.Read("out/keep.txt"), "kept");
    EXPECT_EQ(folder.Read("out/memo.txt"), "memo");
  }
}

// A file of the destination that the move may not replace stops the run before the first file
// moves (the check before the copy finds a copied file's namesake, the one before the move an
// output's), naming it and saying what to do; once it may be replaced, the next run goes through.
TEST_F(ExecuteCommandTest, AReadOnlyNamesakeStopsTheRunBeforeAnythingMoves) {
  for (const char* name : {"memo.txt", "N1.txt"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string("OUT/") + name;
    folder_.Write(file, "old");
    SetWritable(folder_, file, false);
    ui_.events.clear();
    // While the user reads why, another run into the destination may begin.
    bool held_while_shown = true;
    ui_.on_message = [&] { held_while_shown = folder_.Has("OUT.ver4conv-lock"); };
    EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed);
    ui_.on_message = nullptr;
    EXPECT_FALSE(held_while_shown);
    EXPECT_EQ(ui_.events.back(),
              "exclamation|" + kTitle + "|変換中にエラーが発生しました。\nC:\\OUT\\" + name +
                  ": 読み取り専用なので置き換えられません。読み取り専用を外すか、"
                  "このファイルをほかへ移してから、もう一度実行してください");
    EXPECT_EQ(folder_.Spellings("OUT"), std::vector<std::string>{name});
    EXPECT_EQ(folder_.Read(file), "old");
    EXPECT_FALSE(folder_.Has("OUT.ver4conv-staging"));
    EXPECT_FALSE(folder_.Has("OUT.ver4conv-moving"));
    SetWritable(folder_, file, true);
    EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess);
    EXPECT_EQ(folder_.Read("OUT/memo.txt"), "memo");
    std::filesystem::remove_all(testing::Path(folder_.Native("OUT")));
  }
}

// A cut-off move that a read-only namesake would stop again is not begun: the checked result
// waits beside the destination, whole, until the file may be replaced.
TEST_F(ExecuteCommandTest, AReadOnlyNamesakeKeepsACutOffMoveWholeUntilItMayBeReplaced) {
  folder_.Write("OUT/N1.txt", "old");
  folder_.Write("OUT.ver4conv-moving/CNT.TXT", "result");
  folder_.Write("OUT.ver4conv-moving/N1.txt", "result");
  SetWritable(folder_, "OUT/N1.txt", false);
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed);
  EXPECT_NE(ui_.events.back().find("C:\\OUT\\N1.txt: 読み取り専用なので置き換えられません。"),
            std::string::npos)
      << ui_.events.back();
  EXPECT_EQ(folder_.Spellings("OUT"), std::vector<std::string>{"N1.txt"});
  EXPECT_EQ(folder_.Spellings("OUT.ver4conv-moving"),
            (std::vector<std::string>{"CNT.TXT", "N1.txt"}));
  SetWritable(folder_, "OUT/N1.txt", true);
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess);
  EXPECT_FALSE(folder_.Has("OUT.ver4conv-moving"));
}

// A file where the destination or a level above it goes is refused before anything is made:
// it would stop the run at its staging folder, or only at the move.
TEST_F(ExecuteCommandTest, AFileWhereAFolderOfTheDestinationGoesIsRefused) {
  folder_.Write("OUT", "a file");
  for (const char* destination : {"C:\\OUT", "C:\\OUT\\SITE"}) {
    SCOPED_TRACE(destination);
    ui_.events.clear();
    EXPECT_EQ(Run("C:\\SITE", destination), ExecuteResult::kRefused);
    EXPECT_EQ(ui_.events,
              (Events{"exclamation|C:\\OUT|"
                      "変換先はフォルダではなくファイルです。フォルダを指定してください。",
                      "line|"}));
    EXPECT_EQ(folder_.Read("OUT"), "a file");
    EXPECT_EQ(folder_.Spellings(""), (std::vector<std::string>{"OUT", "SITE"}));
  }
}

// A check of the converted data set that fails makes a failed run: the success message never
// comes first.
TEST_F(ExecuteCommandTest, FailedCheckAfterTheConversionFailsTheRun) {
  folder_.MakeFolder("OUT");
  command_.set_after_conversion(
      [](const std::string&) { return Status::Error("C:\\OUT\\", "check"); });
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed);
  EXPECT_EQ(std::count(ui_.events.begin(), ui_.events.end(), "line|変換が正常に終了しました。"), 0);
  EXPECT_EQ(ui_.events.back(),
            "exclamation|" + kTitle + "|変換中にエラーが発生しました。\nC:\\OUT\\: check");
}

// A Ver4 file left unconverted is said after the run, before the success message.
TEST_F(ExecuteCommandTest, NoticesAreShownBeforeTheSuccessMessage) {
  folder_.Write("SITE/X6.TXT", "1,B-1\r\n");  // no Patdat.ini: X6 cannot be converted
  folder_.MakeFolder("OUT");
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess);
  Events expected = {kRunEvents[0],
                     kRunEvents[1],
                     kRunEvents[2],
                     kRunEvents[3],
                     "information|" + kTitle +
                         "|X6.TXT: Patdat.ini に旧バージョンのパターンフォルダの設定がないため、"
                         "変換せずにそのまま残しました。",
                     kRunEvents[4]};
  EXPECT_EQ(ui_.events, expected);
  EXPECT_TRUE(folder_.Has("OUT/X6.TXT"));
}

// The source is only read: a destination inside it, however it is spelt or reached, would give
// it new files. Nothing is created before the refusal.
TEST_F(ExecuteCommandTest, DestinationInsideTheSourceIsRefused) {
  folder_.MakeFolder("SITE/SUB");
  std::vector<std::string> destinations = {"C:\\SITE\\OUT", "C:\\site\\SUB\\NEW", "C:\\SITE\\SUB",
                                           "C:\\SITE\\SUB\\..\\NEW"};
  if (testing::SymlinksAvailable()) {
    ASSERT_TRUE(testing::MakeSymlink("SITE", folder_.Native("LINK")));
    destinations.push_back("C:\\LINK\\NEW");
  }
  for (const std::string& destination : destinations) {
    ui_.events.clear();
    EXPECT_EQ(Run("C:\\SITE", destination.c_str()), ExecuteResult::kRefused) << destination;
    EXPECT_EQ(ui_.events,
              (Events{"exclamation|" + destination +
                          "\\|変換先フォルダを変換元フォルダの中に指定することはできません。",
                      "line|"}))
        << destination;
  }
  EXPECT_FALSE(folder_.Has("SITE/OUT"));
  EXPECT_FALSE(folder_.Has("SITE/SUB/NEW"));
  EXPECT_FALSE(folder_.Has("SITE/NEW"));
  EXPECT_FALSE(folder_.Has("SITE/SUB/X1.txt"));

  // Beside the source, reached through it by "..", is not inside it.
  ui_.events.clear();
  EXPECT_EQ(Run("C:\\SITE", "C:\\SITE\\..\\OUT"), ExecuteResult::kSuccess);
  EXPECT_EQ(folder_.Read("OUT/memo.txt"), "memo");
}

// The X1.txt check and the copy see a link alike: one to a plain file is that file, any other is
// not copied and the user is told after the run.
TEST_F(ExecuteCommandTest, LinksInTheSourceAreTreatedAlike) {
  if (!testing::SymlinksAvailable()) GTEST_SKIP() << "this system gives a test no symbolic links";
  folder_.Write("REAL/X1.txt", "1,1.50,,\r\n");
  folder_.MakeFolder("LINKED");
  ASSERT_TRUE(testing::MakeSymlink("../REAL/X1.txt", folder_.Native("LINKED/X1.TXT")));
  ASSERT_TRUE(testing::MakeSymlink("../REAL", folder_.Native("LINKED/folder.lnk")));
  ASSERT_TRUE(testing::MakeSymlink("gone.txt", folder_.Native("LINKED/gone.lnk")));
  EXPECT_EQ(Run("C:\\LINKED", "C:\\OUT"), ExecuteResult::kSuccess);
  EXPECT_TRUE(folder_.Has("OUT/N1.txt"));
  EXPECT_FALSE(folder_.Has("OUT/X1.TXT"));  // converted, as the Ver4 file it stood for
  const std::string tail = ": リンク先がファイルではないか存在しないため、コピーしませんでした。";
  auto notice = std::find_if(ui_.events.begin(), ui_.events.end(),
                             [](const std::string& e) { return e.rfind("information|", 0) == 0; });
  ASSERT_NE(notice, ui_.events.end());
  EXPECT_NE(notice->find("C:\\LINKED\\folder.lnk" + tail), std::string::npos) << *notice;
  EXPECT_NE(notice->find("C:\\LINKED\\gone.lnk" + tail), std::string::npos) << *notice;
  EXPECT_EQ(ui_.events.back(), "line|変換が正常に終了しました。");

  // An X1.TXT that is a link to nothing is no Ver4 data, as the copy would not copy it.
  folder_.MakeFolder("DANGLING");
  ASSERT_TRUE(testing::MakeSymlink("gone.txt", folder_.Native("DANGLING/X1.TXT")));
  ui_.events.clear();
  EXPECT_EQ(Run("C:\\DANGLING", "C:\\OUT"), ExecuteResult::kRefused);
  EXPECT_EQ(ui_.events,
            (Events{"exclamation|C:\\DANGLING\\|Ｖｅｒ４のデータではありません。", "line|"}));
}

// Links standing in an existing destination where the copy, an output or a heading file is
// written: the run fails naming the link, and the file it leads to outside is untouched.
TEST_F(ExecuteCommandTest, NoOutputIsWrittenThroughALinkInTheDestination) {
  if (!testing::SymlinksAvailable()) GTEST_SKIP() << "this system gives a test no symbolic links";
  for (const char* name : {"N1.txt", "X4.TXT", "Titl1.txt"}) {
    testing::TestFolder folder;
    folder.Write("SITE/X1.txt", "1,1.50,,\r\n");
    folder.Write("SITE/X4.TXT", "1,1.50,x\r\n");
    folder.Write("outside.txt", "keep");
    folder.MakeFolder("OUT");
    ASSERT_TRUE(testing::MakeSymlink("../outside.txt", folder.Native(std::string("OUT/") + name)));
    testing::FakeUserInterface ui;
    Platform platform{folder.fs(), ui, "C:\\SYSTEM"};
    ExecuteCommand command(platform, state_);
    EXPECT_EQ(command.Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed) << name;
    EXPECT_NE(ui.events.back().find(std::string("C:\\OUT\\") + name +
                                    ": シンボリック リンクなので、リンク先には何も書きません"),
              std::string::npos)
        << ui.events.back();
    EXPECT_EQ(folder.Read("outside.txt"), "keep") << name;
  }
}

// Names that once aborted the run or replaced another file: each file is copied as it is named.
TEST_F(ExecuteCommandTest, OddNamesAreCopiedAsTheyAre) {
  for (const char* name : {" X1.TXT", "MEMO.TXT ", "caf\xC3\xA9.jpg",
                           "a\xC2\xA5"
                           "b.txt"})
    folder_.Write(std::string("SITE/") + name, name);
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess) << ui_.events.back();
  for (const char* name : {" X1.TXT", "MEMO.TXT ", "caf\xC3\xA9.jpg",
                           "a\xC2\xA5"
                           "b.txt"})
    EXPECT_EQ(folder_.Read(std::string("OUT/") + name), name) << name;
  EXPECT_TRUE(folder_.Has("OUT/N1.txt"));
}

TEST_F(ExecuteCommandTest, NamesTheSystemCannotTellApartAreAnError) {
  // A source folder typed with ～ that matches two folders spelt differently in Unicode.
  folder_.Write(
      "\u301C"
      "SITE/X1.txt",
      "1,1.50,,\r\n");
  folder_.Write(
      "\uFF5E"
      "SITE/X1.txt",
      "1,1.50,,\r\n");
  EXPECT_EQ(Run("C:\\～SITE", "C:\\OUT"), ExecuteResult::kRefused);
  ASSERT_EQ(ui_.events.size(), 2u);
  EXPECT_NE(ui_.events[0].find("\"<U+301C>SITE\" と \"～SITE\""), std::string::npos)
      << ui_.events[0];

  // Two source files alike but for letter case: an error naming both, and nothing copied.
  if (!testing::NamesAlikeButForCaseCanExist()) return;  // a Windows folder holds one of them
  folder_.Write("SITE/MEMO.TXT", "other memo");
  ui_.events.clear();
  EXPECT_EQ(Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kFailed);
  EXPECT_NE(ui_.events.back().find("memo.txt"), std::string::npos) << ui_.events.back();
  EXPECT_NE(ui_.events.back().find("MEMO.TXT"), std::string::npos) << ui_.events.back();
  EXPECT_FALSE(folder_.Has("OUT/X1.txt"));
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
  if (!testing::NamesCanHoldABackslash()) GTEST_SKIP() << "no name here can hold a \"\\\"";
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

// Another run holds the old pattern folder: the user sees why nothing moves, then the busy
// message again once the run goes on.
TEST_F(ExecuteCommandTest, WaitingForThePatternFolderIsShownOnTheMessageLine) {
  folder_.Write("SITE/X1.txt", "1,1.50,,sand\r\n");
  folder_.Write("OLD/MAJIRI.TXT", "");
  folder_.Write("OLD/SHITU.TXT", "");
  folder_.Write("OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
  testing::BusyLockFileSystem fs(folder_.fs());
  folder_.MakeFolder("OUT");
  Platform platform{fs, ui_, "C:\\SYSTEM"};
  state_.OldPatternFolder = "C:\\OLD\\";
  ExecuteCommand command(platform, state_);
  EXPECT_EQ(command.Run("C:\\SITE", "C:\\OUT"), ExecuteResult::kSuccess);
  Events expected = {kRunEvents[0],
                     kRunEvents[1],
                     kRunEvents[2],
                     "line|C:\\OLDを使用中のため待機しています",
                     "events",
                     kRunEvents[0],
                     "events",
                     "busy|0",
                     "line|変換が正常に終了しました。"};
  EXPECT_EQ(ui_.events, expected);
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
  } cases[] = {{"A\\B", "C:\\A\\B"}, {"B\\C", "C:\\A\\B\\C.ver4conv-staging\\"}};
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
