// The main window's decisions, driven through the model with a fake view, on a real folder
// reached as drive C:.
#include "app/form/form1_model.h"
#include "app/form/run_results.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "platform/native_file_system.h"
#include "settings/soil_dictionaries.h"
#include "support/fake_form1_view.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::FakeForm1View;

constexpr FormSide kSource = TextBox::kSource;
constexpr FormSide kDestination = TextBox::kDestination;
const std::string kTitle = "Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム";

class Form1ModelTest : public ::testing::Test {
 protected:
  Form1ModelTest() {
    folder_.Write("SYS/Patdat32.ini", "x\r\nC:\\PAT4\\\r\n");
    folder_.MakeFolder("PAT4");
    folder_.Write("SITE/X1.TXT", "1,1.50,,\r\n");
    folder_.Write("SITE/X14.TXT", "1,1.00,2.65,1.80\r\n");
    folder_.MakeFolder("SITE/SUB");
    folder_.MakeFolder("DDRIVE/DATA");
    drives_ = folder_.drives();
    drives_.Map('D', folder_.Native("DDRIVE"));
    drives_.Map('Q', folder_.Native("no-such-drive"));
    fs_ = NewNativeFileSystem(drives_);
    fs_->SetCurrentFolder("C:\\");
    model_ = std::make_unique<Form1Model>(*fs_, state_, "C:\\SYS", drives_, view_);
  }

  // The entry of a drive letter in the drive lists.
  int EntryOf(char letter) const {
    const std::vector<std::string>& entries = model_->drive_entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].rfind(std::string(1, letter) + ":", 0) == 0) return static_cast<int>(i);
    return -1;
  }
  // The line of a folder list that ends with `name`.
  int LineOf(FormSide list, const std::string& name) const {
    const std::vector<FolderLine>& lines = model_->folder_listing(list).lines;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.size() >= name.size() &&
          lines[i].text.compare(lines[i].text.size() - name.size(), name.size(), name) == 0)
        return static_cast<int>(i);
    return -1;
  }
  bool Saw(const std::string& event) const {
    return std::find(view_.events.begin(), view_.events.end(), event) != view_.events.end();
  }

  testing::TestFolder folder_;
  DriveTable drives_;
  std::unique_ptr<FileSystem> fs_;
  AppState state_;
  FakeForm1View view_;
  std::unique_ptr<Form1Model> model_;
};

TEST_F(Form1ModelTest, StartFillsTheFormAtTheCurrentFolder) {
  state_.ClearMessagePending = 1;
  ASSERT_TRUE(model_->Start());
  EXPECT_EQ(state_.ClearMessagePending, 0);
  std::vector<std::string> root = {"[-] C:\\", "  [+] DDRIVE", "  [+] PAT4", "  [+] SITE",
                                   "  [+] SYS"};
  for (int side : {0, 1}) {
    EXPECT_EQ(view_.folder_lines[side], root);
    EXPECT_EQ(view_.folder_current[side], 0);
    EXPECT_EQ(view_.drive_entries[side], model_->drive_entries());
    EXPECT_EQ(view_.drive_shown[side], EntryOf('c'));
    EXPECT_EQ(view_.box[side], "");  // nothing picked yet
  }
  EXPECT_EQ(model_->current_drive(kDestination), 'C');
  EXPECT_EQ(view_.message_line, "");
  EXPECT_TRUE(view_.execute_enabled);
  // A drive of the table is shown with where it leads; only its first two characters count.
  ASSERT_GE(EntryOf('d'), 0);
  EXPECT_EQ(model_->drive_entries()[EntryOf('d')], "d: [DDRIVE]");
}

// A drive list shows the letter, and the drive's name in brackets when it has one (the last
// folder name of a mapped folder); never the path itself, nor a name that only repeats the letter
// (the drive table's own entry "e:"), nor one that Shift-JIS cannot show.
TEST_F(Form1ModelTest, DriveEntriesShowTheLetterAndTheDrivesName) {
  DriveTable drives;
  drives.Map('D', "/home/user/data/");
  drives.Map('E', "/home/user/.config/ver4conv/drives/e:");
  drives.Map('F', "\\\\server\\share\\projects");
  drives.Map('G', "/mnt/\xF0\x9F\x98\x80");
  drives.Map('H', "/mnt/現場");
  drives.Map('Z', "/");
  Form1Model model(*fs_, state_, "C:\\SYS", drives, view_);
  // The entries of the letters mapped here; on Windows the machine's own drives are listed too.
  std::vector<std::string> mapped;
  for (const std::string& entry : model.drive_entries())
    if (std::string("defghz").find(entry[0]) != std::string::npos) mapped.push_back(entry);
  EXPECT_EQ(mapped, (std::vector<std::string>{"d: [data]", "e:", "f: [projects]",
                                              "g:", Sjis("h: [現場]"), "z:"}));
}

TEST_F(Form1ModelTest, WithoutThePatdatSettingCancellingTheSetupEndsTheProgram) {
  folder_.Write("SYS/Patdat32.ini", "");
  EXPECT_FALSE(model_->Start());
  ASSERT_EQ(view_.events.size(), 2u);
  EXPECT_EQ(view_.events[0], "plain|" + kTitle + "| PATDAT の設定がありません.");
  // The dialog says where the settings were looked for.
  EXPECT_EQ(view_.events[1].rfind("setup|設定ファイル C:\\SYS\\Patdat32.ini に", 0), 0u)
      << view_.events[1];
  EXPECT_TRUE(view_.folder_lines[0].empty());
  EXPECT_EQ(folder_.Read("SYS/Patdat32.ini"), "");
}

// The first-run dialog writes the files the command line's setup writes, byte for byte, and the
// window then starts on them; a folder that will not do is refused and the dialog stays.
TEST_F(Form1ModelTest, FirstRunSetupWritesTheSettingsAndStarts) {
  folder_.Write("SYS/Patdat32.ini", "");
  folder_.Write("SYS/Patdat.ini", "[PATDAT]\r\nC:\\GONE\\\r\nkept line\r\n");
  folder_.MakeFolder("OLD");
  // Every pick that will not do, as typed (an empty field once ended the program): the box names
  // the field, and the dialog stays with the focus on it.
  const struct {
    PatternFolderChoice picked;
    std::string box;
    std::string field;
  } kRefused[] = {
      {{"", "C:\\OLD"}, "Ver4 のパターンフォルダが入力されていません。", "ver4"},
      {{"C:\\PAT4", ""}, "旧Ver のパターンフォルダが入力されていません。", "old"},
      {{"C:\\PAT4", "   "}, "旧Ver のパターンフォルダが入力されていません。", "old"},
      {{"PAT4", "C:\\OLD"}, "Ver4 のパターンフォルダ PAT4 がありません。", "ver4"},
      {{"C:", "C:\\OLD"}, "Ver4 のパターンフォルダ C: がありません。", "ver4"},
      {{"C:\\PAT4", "C:\\NOWHERE"}, "旧Ver のパターンフォルダ C:\\NOWHERE がありません。", "old"},
      {{folder_.Native("PAT4"), "C:\\OLD"},
       "旧Ver のパターンフォルダ C:\\OLD\\ に MAJIRI.TXT がありません。",
       "old"},
  };
  std::vector<std::string> expected;
  for (const auto& refused : kRefused) {
    view_.setup_answers.push_back(refused.picked);
    expected.push_back("exclamation|" + kTitle + "|" + refused.box);
    expected.push_back("setup-field|" + refused.field);
  }
  EXPECT_FALSE(model_->Start());  // cancelled after the last refusal
  std::vector<std::string> refusals;
  for (const std::string& e : view_.events)
    if (e.rfind("exclamation|", 0) == 0 || e.rfind("setup-field|", 0) == 0) refusals.push_back(e);
  EXPECT_EQ(refusals, expected);
  EXPECT_EQ(folder_.Read("SYS/Patdat32.ini"), "");

  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    folder_.Write(std::string("OLD/") + dictionary, "");
  view_.events.clear();
  view_.setup_answers = {{folder_.Native("PAT4"), "C:\\OLD\\"}};
  ASSERT_TRUE(model_->Start());
  EXPECT_EQ(folder_.Read("SYS/Patdat32.ini"), "[PATDAT]\r\nC:\\PAT4\\\r\n");
  EXPECT_EQ(folder_.Read("SYS/Patdat.ini"), "[PATDAT]\r\nC:\\OLD\\\r\nkept line\r\n");
  EXPECT_EQ(state_.Ver4PatternFolder, "C:\\PAT4\\");
  EXPECT_EQ(state_.OldPatternFolder, "C:\\OLD\\");
  EXPECT_FALSE(view_.folder_lines[0].empty());  // the window comes up
}

TEST_F(Form1ModelTest, OpeningAFolderLineShowsItsLevelsAndOverwritesTheBox) {
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "typed by hand";
  model_->OpenFolderLine(kSource, LineOf(kSource, "SITE"));
  EXPECT_EQ(model_->folder_listing(kSource).path, "C:\\SITE");
  EXPECT_EQ(view_.folder_lines[0],
            (std::vector<std::string>{"[-] C:\\", "  [-] SITE", "    [+] SUB"}));
  EXPECT_EQ(view_.folder_current[0], 1);
  EXPECT_EQ(view_.box[0], "C:\\SITE");
  EXPECT_EQ(fs_->CurrentFolder(), "C:\\SITE");
  EXPECT_EQ(view_.box[1], "");  // the other side is left alone
  EXPECT_EQ(model_->folder_listing(kDestination).path, "C:\\");

  model_->OpenFolderLine(kSource, LineOf(kSource, "SUB"));
  EXPECT_EQ(view_.folder_lines[0],
            (std::vector<std::string>{"[-] C:\\", "  [-] SITE", "    [-] SUB"}));
  EXPECT_EQ(view_.box[0], "C:\\SITE\\SUB");

  // The first line goes back up to the root; opening the folder already shown changes nothing.
  model_->OpenFolderLine(kSource, 0);
  EXPECT_EQ(view_.box[0], "C:\\");
  view_.box[0] = "typed again";
  model_->OpenFolderLine(kSource, 0);
  EXPECT_EQ(view_.box[0], "typed again");
}

// A folder whose name Shift-JIS cannot write is shown, greyed with the reason, after the others;
// opening its line does nothing.
TEST_F(Form1ModelTest, AFolderWithoutAShiftJisNameIsShownGreyedAndOpensNothing) {
  folder_.MakeFolder("SITE/\xF0\x9F\x98\x80");
  folder_.MakeFolder("SITE/ZZ");
  ASSERT_TRUE(model_->Start());
  model_->OpenFolderLine(kSource, LineOf(kSource, "SITE"));
  EXPECT_EQ(view_.folder_lines[0],
            (std::vector<std::string>{"[-] C:\\", "  [-] SITE", "    [+] SUB", "    [+] ZZ",
                                      "    [+] \xF0\x9F\x98\x80"}));
  const std::vector<FolderLine>& rows = view_.folder_rows[0];
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_FALSE(rows[3].disabled);
  EXPECT_TRUE(rows[4].disabled);
  EXPECT_EQ(
      DisplayText(rows[4].disabled_reason),
      "このフォルダの名前は Shift-JIS で表せない文字を含むため、開くことも選ぶこともできません");

  model_->OpenFolderLine(kSource, 4);
  EXPECT_EQ(model_->folder_listing(kSource).path, "C:\\SITE");
  EXPECT_EQ(view_.box[0], "C:\\SITE");
  EXPECT_EQ(view_.folder_lines[0].size(), 5u);
}

TEST_F(Form1ModelTest, AFolderThatCannotBeListedChangesNothing) {
  ASSERT_TRUE(model_->Start());
  for (const char* path : {"C:\\MISSING", "C:\\SITE\\X1.TXT", "Q:", ""}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(model_->ShowFolder(kDestination, path));
    EXPECT_EQ(model_->folder_listing(kDestination).path, "C:\\");
    EXPECT_EQ(view_.box[1], "");
  }
  // A final "\" names the same folder.
  EXPECT_TRUE(model_->ShowFolder(kDestination, "C:\\SITE\\"));
  EXPECT_EQ(view_.box[1], "C:\\SITE");
}

TEST_F(Form1ModelTest, ChoosingADriveShowsItsFolderInTheList) {
  ASSERT_TRUE(model_->Start());
  model_->ChooseDrive(kDestination, EntryOf('d'));
  EXPECT_EQ(model_->folder_listing(kDestination).path, "D:\\");
  EXPECT_EQ(view_.folder_lines[1], (std::vector<std::string>{"[-] D:\\", "  [+] DATA"}));
  EXPECT_EQ(view_.box[1], "D:\\");
  EXPECT_EQ(model_->current_drive(kDestination), 'D');
  EXPECT_EQ(model_->current_drive(kSource), 'C');
  EXPECT_EQ(fs_->CurrentFolder(), "D:\\");
}

TEST_F(Form1ModelTest, ADriveThatCannotBeShownChangesNothing) {
  ASSERT_TRUE(model_->Start());
  model_->OpenFolderLine(kDestination, LineOf(kDestination, "SITE"));
  view_.box[1] = "C:\\OUT";
  view_.events.clear();
  model_->ChooseDrive(kDestination, EntryOf('q'));
  EXPECT_EQ(model_->folder_listing(kDestination).path, "C:\\SITE");
  EXPECT_EQ(view_.box[1], "C:\\OUT");
  EXPECT_EQ(model_->current_drive(kDestination), 'C');
  // The drive list goes back to the drive shown, with no box.
  EXPECT_EQ(view_.events,
            std::vector<std::string>{"drive|destination|" + std::to_string(EntryOf('c'))});
}

TEST_F(Form1ModelTest, ADroppedFolderGivesItsWindowsName) {
  ASSERT_TRUE(model_->Start());
  EXPECT_TRUE(model_->DropFolder(kDestination, folder_.Native("SITE")));
  EXPECT_EQ(view_.box[1], "C:\\SITE");
  EXPECT_TRUE(model_->DropFolder(kSource, folder_.Native("DDRIVE/DATA")));
  EXPECT_EQ(view_.box[0], "D:\\DATA");
  // A file, or a folder that is gone, is refused and the box keeps its text.
  for (const char* refused : {"SITE/X1.TXT", "GONE"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(model_->DroppedFolderName(folder_.Native(refused)), "");
    EXPECT_FALSE(model_->DropFolder(kDestination, folder_.Native(refused)));
    EXPECT_EQ(view_.box[1], "C:\\SITE");
  }
}

TEST_F(Form1ModelTest, ExecuteConvertsTheTypedFoldersAndKeepsTheResultUntilTheMouseMoves) {
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "C:\\SITE";
  view_.box[1] = "C:\\OUT";
  view_.events.clear();
  model_->Execute();
  EXPECT_EQ(folder_.Read("OUT/MITUDO.txt"), "  1,   1.00,2.65,1.80,   ,           \r\n");
  EXPECT_TRUE(folder_.Has("OUT/N1.txt"));
  EXPECT_TRUE(folder_.Has("SITE/X1.TXT"));  // the source is only read
  // Execute is off for the whole run, the hourglass from the busy message to the result; the
  // line is cleared before any box of the run.
  std::vector<std::string>& e = view_.events;
  ASSERT_GE(e.size(), 5u);
  EXPECT_EQ(e[0], "line|");
  EXPECT_EQ(e[1], "enabled|0");
  EXPECT_EQ(e[2].rfind("question|", 0), 0u) << e[2];
  EXPECT_EQ(e[e.size() - 2], "enabled|1");
  // The destination list, at C:\, shows the folder the run created.
  EXPECT_NE(std::find(view_.folder_lines[1].begin(), view_.folder_lines[1].end(), "  [+] OUT"),
            view_.folder_lines[1].end());
  auto at = [&](const std::string& event) { return std::find(e.begin(), e.end(), event); };
  EXPECT_LT(at("line|只今変換中！　しばらくお待ちください。"), at("wait|1"));
  EXPECT_LT(at("wait|1"), at("wait|0"));
  EXPECT_LT(at("wait|0"), at("line|変換が正常に終了しました。"));
  EXPECT_FALSE(view_.wait_cursor);
  EXPECT_FALSE(model_->busy());
  EXPECT_EQ(state_.ClearMessagePending, 1);

  // The first move over the background clears the line; later ones find nothing to clear.
  model_->MouseMovedOverBackground();
  EXPECT_EQ(view_.message_line, "");
  EXPECT_EQ(state_.ClearMessagePending, 0);
  view_.events.clear();
  model_->MouseMovedOverBackground();
  EXPECT_TRUE(view_.events.empty());

  // The next run's refusal never stands beside the last run's success: the line is empty
  // before its box comes, even with the mouse kept still.
  model_->Execute();
  ASSERT_EQ(DisplayText(view_.message_line), "変換が正常に終了しました。");
  view_.box[0] = "C:\\NOWHERE";
  view_.events.clear();
  model_->Execute();
  ASSERT_GE(view_.events.size(), 2u);
  EXPECT_EQ(view_.events[0], "line|");
  auto box = std::find_if(view_.events.begin(), view_.events.end(),
                          [](const std::string& e) { return e.rfind("exclamation|", 0) == 0; });
  EXPECT_NE(box, view_.events.end());
}

TEST_F(Form1ModelTest, AClickDuringTheRunStartsNothing) {
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "C:\\SITE";
  view_.box[1] = "C:\\OUT";
  int clicks = 0;
  view_.on_pending_events = [&] {
    ++clicks;
    EXPECT_TRUE(model_->running());
    model_->Execute();
  };
  view_.events.clear();
  model_->Execute();
  EXPECT_GE(clicks, 1);
  // Execute stays off until the one run ends.
  EXPECT_EQ(std::count(view_.events.begin(), view_.events.end(), "enabled|1"), 1);
  EXPECT_EQ(std::count_if(view_.events.begin(), view_.events.end(),
                          [](const std::string& e) { return e.rfind("question|", 0) == 0; }),
            1);
  EXPECT_EQ(DisplayText(view_.message_line), "変換が正常に終了しました。");
}

TEST_F(Form1ModelTest, ARefusedNameGivesItsBoxAndSendsTheUserBack) {
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "C:\\SITE\\\\X";
  view_.box[1] = "C:\\OUT";
  view_.events.clear();
  model_->Execute();
  EXPECT_TRUE(Saw("exclamation|C:\\SITE\\\\X\\|指定されたパスは正しくありません。"));
  EXPECT_TRUE(Saw("focus|source"));
  EXPECT_FALSE(folder_.Has("OUT"));
  EXPECT_TRUE(view_.execute_enabled);
}

// Every refusal of a run sends the focus, with the text selected, to the box that must change,
// never back to Execute: the field the refusal names, whatever its box says.
TEST_F(Form1ModelTest, AfterARefusedFolderTheFocusIsOnTheBoxThatWasWrong) {
  folder_.MakeFolder("EMPTY");
  folder_.MakeFolder("OUT");
  folder_.Write("A-FILE", "");
  ASSERT_TRUE(model_->Start());
  const struct {
    const char* source;
    const char* destination;
    FormControl focus;
  } kCases[] = {
      {"", "C:\\OUT", FormControl::kSourceBox},                     // no source
      {"C:\\SITE", "", FormControl::kDestinationBox},               // no destination
      {"C:\\SITE", "C:\\OUT\\", FormControl::kDestinationBox},      // a final backslash
      {"C:\\EMPTY", "C:\\OUT", FormControl::kSourceBox},            // no Ver4 data
      {"C:\\NONE", "C:\\OUT", FormControl::kSourceBox},             // no such folder
      {"C:\\SITE", "C:\\SITE", FormControl::kDestinationBox},       // the same folder
      {"C:\\SITE", "C:\\SITE\\SUB", FormControl::kDestinationBox},  // inside the source
      // The folders a run works in beside its destination: never a source, nor a destination.
      {"C:\\OUT.ver4conv-staging", "C:\\OUT", FormControl::kSourceBox},
      {"C:\\SITE", "C:\\OUT.ver4conv-moving", FormControl::kDestinationBox},
      {"C:\\SITE", "C:\\A-FILE\\OUT", FormControl::kDestinationBox},  // a file for a level
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
    view_.box[0] = c.source;
    view_.box[1] = c.destination;
    view_.focused = FormControl::kExecute;
    model_->Execute();
    EXPECT_EQ(view_.focused, c.focus);
  }
  EXPECT_FALSE(folder_.Has("OUT/N1.txt"));
}

// A source folder that is not there is said to be missing, not only to hold no Ver4 data.
TEST_F(Form1ModelTest, AMissingSourceFolderIsSaidToBeMissing) {
  folder_.MakeFolder("EMPTY");
  ASSERT_TRUE(model_->Start());
  for (const char* source : {"C:\\EMPTY", "C:\\NONE"}) {
    SCOPED_TRACE(source);
    view_.box[0] = source;
    view_.box[1] = "C:\\OUT";
    view_.events.clear();
    model_->Execute();
    const std::string expected = std::string("exclamation|") + source +
                                 "\\|Ｖｅｒ４のデータではありません。" +
                                 (source[3] == 'N' ? "\n変換元のフォルダがありません。" : "");
    EXPECT_NE(std::find(view_.events.begin(), view_.events.end(), expected), view_.events.end())
        << ::testing::PrintToString(view_.events);
  }
}

TEST_F(Form1ModelTest, ANameWithoutAShiftJisFormIsRefusedBeforeTheRun) {
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "C:\\SITE";
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    view_.unconvertible[0] = side == 0;
    view_.unconvertible[1] = side == 1;
    view_.events.clear();
    model_->Execute();
    EXPECT_EQ(view_.events, (std::vector<std::string>{
                                "exclamation|" + kTitle + "|指定されたパスは正しくありません。",
                                side == 0 ? "focus|source" : "focus|destination"}));
  }
  EXPECT_FALSE(folder_.Has("OUT"));
}

// Clicking Execute puts the focus on it, and disabling it for the run hands the focus on to Exit,
// where a Space would end the program: the run gives it back.
TEST_F(Form1ModelTest, AfterARunTheFocusIsBackAndNeverOnExit) {
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "C:\\SITE";
  view_.box[1] = "C:\\OUT";
  struct Case {
    FormControl before, after;
  } cases[] = {{FormControl::kExecute, FormControl::kExecute},
               {FormControl::kSourceFolders, FormControl::kSourceFolders},
               {FormControl::kDestinationBox, FormControl::kDestinationBox},
               {FormControl::kExit, FormControl::kExecute},
               {FormControl::kNone, FormControl::kExecute}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    view_.focused = c.before;
    model_->Execute();
    EXPECT_EQ(DisplayText(view_.message_line), "変換が正常に終了しました。");
    EXPECT_EQ(view_.focused, c.after);
  }
  // A refused name keeps the focus on its box.
  view_.box[0] = "C:\\SITE\\\\X";
  view_.focused = FormControl::kExecute;
  model_->Execute();
  EXPECT_EQ(view_.focused, FormControl::kSourceBox);
}

// After the run, the results dialog: the entries added to the old release's dictionaries with
// the record that brought each, then the notices by file and kind; the line says the run
// succeeded while it is up, and its save writes the whole list.
TEST_F(Form1ModelTest, AddedEntriesAndNoticesComeInTheResultsDialog) {
  folder_.Write("SITE/X1.TXT", "1,1.50,,sand\r\n2,2.50,,gravel\r\n");
  folder_.Write("SITE/X14.TXT", "1,123456789,2.65,1.80\r\n2,987654321,2.65,1.80\r\n");
  folder_.Write("OLD/MAJIRI.TXT", "");
  folder_.Write("OLD/SHITU.TXT", "");
  folder_.Write("OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
  ASSERT_TRUE(model_->Start());
  state_.OldPatternFolder = "C:\\OLD\\";
  view_.box[0] = "C:\\SITE";
  view_.box[1] = "C:\\OUT";
  std::string line_while_up;
  Status saved;
  view_.on_results = [&] {
    line_while_up = DisplayText(view_.message_line);
    saved = model_->SaveResults(folder_.Native("results.csv"));
  };
  view_.events.clear();
  model_->Execute();
  // No box of notices: the dialog shows them. The one box says where the save wrote.
  std::vector<std::string> boxes;
  for (const std::string& e : view_.events)
    if (e.rfind("information|", 0) == 0) boxes.push_back(e);
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
  EXPECT_NE(boxes[0].find("レポートを書きました: "), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("results_明細.csv"), std::string::npos) << boxes[0];
  EXPECT_EQ(line_while_up, "変換が正常に終了しました。");
  ASSERT_GE(view_.result_rows.size(), 5u);
  EXPECT_EQ(view_.result_rows[0], "旧Ver の辞書に追加した項目 (1 件)");
  EXPECT_EQ(view_.result_rows[1], "  KISHITU.TXT  2000  gravel  (X1.TXT 2件目)");
  EXPECT_EQ(view_.result_rows[2].rfind("X14.TXT: 数値「…」が", 0), 0u) << view_.result_rows[2];
  EXPECT_NE(view_.result_rows[2].find("(2 件)"), std::string::npos) << view_.result_rows[2];
  EXPECT_EQ(view_.result_rows[3].rfind("  X14.TXT 1件目: 数値「", 0), 0u) << view_.result_rows[3];
  // The destination in the system's own form, to open in its file manager.
  EXPECT_EQ(view_.results_folder.rfind(folder_.Native("OUT"), 0), 0u) << view_.results_folder;
  EXPECT_EQ(view_.results_folder.size(), folder_.Native("OUT").size() + 1);
  ASSERT_TRUE(saved.ok()) << saved.ToString();
  // The command line's report and its detail file: counts of the files read and written, the
  // addition with its record, each notice, and the check the run passed as the command line's do.
  std::string csv = folder_.Read("results.csv");
  EXPECT_NE(
      csv.find("\r\n\".\",\"変換済み\",\"\",\"4\",\"6\",\"1\",\"2\",\"検査に合格しました\"\r\n"),
      std::string::npos)
      << csv;
  std::string detail = folder_.Read("results_明細.csv");
  EXPECT_EQ(detail.rfind("\xEF\xBB\xBF\"相対パス\",\"種類\"", 0), 0u) << detail;
  for (const char* row : {"\".\",\"読んだレコード数\",\"X1.TXT\",\"2\",\"\",\"\"\r\n",
                          "\".\",\"辞書への追加\",\"KISHITU.TXT\",\"2\",\"2000\",\"gravel\"\r\n",
                          "\".\",\"お知らせ\",\"\",\"\",\"\",\"X14.TXT 2件目: 数値"})
    EXPECT_NE(detail.find(row), std::string::npos) << row << "\n" << detail;
  // A run without additions or notices shows no dialog.
  view_.events.clear();
  folder_.Write("SITE/X14.TXT", "1,1.00,2.65,1.80\r\n");
  folder_.Write("SITE/X1.TXT", "1,1.50,,sand\r\n");
  model_->Execute();
  for (const std::string& e : view_.events) EXPECT_NE(e.rfind("results|", 0), 0u) << e;
}

// A run that fails after X1 added terms to the shared dictionaries (X4 lacks the old release's
// KONNYU.TXT) keeps them there: after the box that tells the failure, the results dialog lists
// them with the record that brought each, read before the run's work folder went. A failed run
// that added nothing shows the box alone.
TEST_F(Form1ModelTest, AFailedRunShowsTheEntriesItAddedAfterItsBox) {
  folder_.Write("SITE/X4.TXT", Sjis("1,2.00,,,礫\r\n"));
  folder_.Write("OLD/MAJIRI.TXT", "");
  folder_.Write("OLD/SHITU.TXT", "");
  folder_.Write("OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
  ASSERT_TRUE(model_->Start());
  state_.OldPatternFolder = "C:\\OLD\\";
  LoadOldSoilDictionaries(*fs_, state_.OldPatternFolder, state_.dictionaries);
  ASSERT_FALSE(state_.dictionaries.OldKonnyuLoad.ok());
  view_.box[0] = "C:\\SITE";
  view_.box[1] = "C:\\OUT";
  view_.events.clear();
  model_->Execute();
  // The boxes and dialogs, in order.
  auto shown = [&] {
    std::vector<std::string> kinds;
    for (const std::string& e : view_.events)
      if (e.rfind("exclamation|", 0) == 0 || e.rfind("results|", 0) == 0) kinds.push_back(e);
    return kinds;
  };
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_NE(shown()[0].find("KONNYU.TXT"), std::string::npos) << shown()[0];

  folder_.Write("SITE/X1.TXT", "1,1.50,,sand\r\n2,2.50,,gravel\r\n");
  view_.events.clear();
  model_->Execute();
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_NE(shown()[0].find("KONNYU.TXT"), std::string::npos) << shown()[0];
  EXPECT_EQ(shown()[1],
            "results|変換は失敗しましたが、追加した項目は旧Ver の辞書に残ります。"
            "旧Ver の辞書に追加した項目: 1 件、注意: 0 件");
  EXPECT_EQ(view_.result_rows,
            (std::vector<std::string>{"旧Ver の辞書に追加した項目 (1 件)",
                                      "  KISHITU.TXT  2000  gravel  (X1.TXT 2件目)"}));
  EXPECT_EQ(view_.results_folder, "");  // no destination to open: the run created none
  EXPECT_NE(DisplayText(view_.message_line), "変換が正常に終了しました。");
}

// The window asked to close during a run (its close box, Alt+F4, Exit) stays until the run has
// stopped at its next safe point: the destination is as it was, the staging folder gone, the
// box says what was left, and then the window closes, with no success and no results dialog.
TEST_F(Form1ModelTest, ClosingDuringARunStopsItAndClosesAfterIt) {
  folder_.Write("SITE/X14.TXT", "1,123456789,2.65,1.80\r\n");
  folder_.MakeFolder("OUT");
  folder_.Write("OUT/keep.txt", "before");
  ASSERT_TRUE(model_->Start());
  view_.box[0] = "C:\\SITE";
  view_.box[1] = "C:\\OUT";
  bool closed_while_running = true;
  view_.on_pending_events = [&] {
    // The run shows its busy line: the user closes the window.
    if (!model_->running()) return;
    closed_while_running = model_->MayClose();
    model_->Exit();
    EXPECT_FALSE(view_.closed);
  };
  view_.events.clear();
  model_->Execute();
  view_.on_pending_events = nullptr;
  EXPECT_FALSE(closed_while_running);
  EXPECT_TRUE(view_.closed);
  EXPECT_EQ(folder_.Read("OUT/keep.txt"), "before");
  EXPECT_FALSE(folder_.Has("OUT/N1.txt"));
  EXPECT_FALSE(folder_.Has("OUT/X14.TXT"));
  for (const std::string& e : view_.events) {
    EXPECT_EQ(e.find("変換が正常に終了しました。"), std::string::npos) << e;
    EXPECT_NE(e.rfind("results|", 0), 0u) << e;
  }
  EXPECT_NE(std::find_if(view_.events.begin(), view_.events.end(),
                         [](const std::string& e) {
                           return e.rfind("exclamation|", 0) == 0 &&
                                  e.find("中断しました。") != std::string::npos;
                         }),
            view_.events.end())
      << ::testing::PrintToString(view_.events);
  for (const std::string& name : folder_.Spellings(""))
    EXPECT_EQ(name.find("ver4conv"), std::string::npos) << name;
  // The stop was this run's alone: the next one runs to its end.
  view_.closed = false;
  model_->Execute();
  EXPECT_TRUE(folder_.Has("OUT/N1.txt"));
  EXPECT_FALSE(view_.closed);
}

// The notices of a run grouped by file and kind, each group with its count and its first
// notices; the rest counted, never listed.
TEST(RunResultsTest, NoticesAreGroupedByFileAndKindWithCounts) {
  std::vector<std::string> notices;
  for (int record = 1; record <= 25; ++record)
    notices.push_back(Sjis("X5.TXT ") + std::to_string(record) + Sjis("件目: 数値「") +
                      std::to_string(record * 1000000) +
                      Sjis("」が7桁を超えるため、先頭の文字を切り捨てました。"));
  notices.push_back(
      Sjis("X12.TXT 3件目: 文字列が300バイトを超えるため、超えた部分を切り捨てました。"));
  notices.push_back(
      Sjis("X5.TXT 30件目: 数値「12345678」が5桁を超えるため、先頭の文字を切り捨てました。"));
  notices.push_back(
      Sjis("X6.TXT: Patdat.ini "
           "に旧バージョンのパターンフォルダの設定がないため、変換せずにそのまま残しました。"));
  RunResults results({}, {}, notices);
  std::vector<std::string> rows;
  for (int row = 0; row < results.row_count(); ++row)
    rows.push_back(DisplayText(results.RowAt(row).text));
  ASSERT_EQ(rows.size(), (1u + 20 + 1) + 2 + 2 + 2);
  EXPECT_EQ(rows[0], "X5.TXT: 数値「…」が7桁を超えるため、先頭の文字を切り捨てました。  (25 件)");
  EXPECT_TRUE(results.RowAt(0).heading);
  EXPECT_EQ(rows[1],
            "  X5.TXT 1件目: 数値「1000000」が7桁を超えるため、先頭の文字を切り捨てました。");
  EXPECT_EQ(rows[21], "  … ほか 5 件 (「保存…」ですべてを書き出せます)");
  EXPECT_EQ(rows[22],
            "X12.TXT: 文字列が300バイトを超えるため、超えた部分を切り捨てました。  (1 件)");
  EXPECT_EQ(rows[24], "X5.TXT: 数値「…」が5桁を超えるため、先頭の文字を切り捨てました。  (1 件)");
  EXPECT_EQ(rows[26].rfind("X6.TXT: Patdat.ini", 0), 0u);
  EXPECT_EQ(DisplayText(results.Summary()), "旧Ver の辞書に追加した項目: 0 件、注意: 28 件");
  EXPECT_EQ(results.RowAt(-1).text, "");
  EXPECT_EQ(results.RowAt(results.row_count()).text, "");
}

TEST_F(Form1ModelTest, ExitClosesTheWindow) {
  ASSERT_TRUE(model_->Start());
  model_->Exit();
  EXPECT_TRUE(view_.closed);
}

}  // namespace
}  // namespace ver4conv
