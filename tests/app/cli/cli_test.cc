// The command line run as a process on temporary folders, with drive C: mapped to one of them.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "support/native_files.h"
#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::RunProcess;
using testing::TreeSnapshot;

const std::string kTitle = "Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム";
const std::string kSuccess = "変換が正常に終了しました。";

class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    root_.MakeFolder("c/PAT4");
    root_.Write("system/Patdat32.ini", testing::S(N("[PATDAT]\r\nC:\\PAT4\\\r\n").c_str()));
    root_.Write("system/Patdat.ini", testing::S(N("[PATDAT]\r\nC:\\OLD\\\r\n").c_str()));
    root_.Write("c/OLD/MAJIRI.TXT", "");
    root_.Write("c/OLD/SHITU.TXT", "");
    root_.Write("c/OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
    root_.Write("c/SITE/X1.TXT", "1,1.50,,sand\r\n");
    root_.Write("c/SITE/memo.txt", "memo");
    root_.Write("c/SITE/.hidden", "dot file");
    root_.Hide("c/SITE/.hidden");
    root_.Write("c/SITE/SUB/inner.txt", "inner");
    // Not on Windows, where making a link needs rights a test does not have.
    testing::MakeSymlink("memo.txt", root_.Native("c/SITE/link.txt"));
    source_snapshot_ = TreeSnapshot(root_.Native("c/SITE"));
  }

  ~CliTest() override { EXPECT_EQ(TreeSnapshot(root_.Native("c/SITE")), source_snapshot_); }

  testing::ProcessResult Run(std::vector<std::string> args) {
    for (std::string& arg : args) arg = N(arg);
    args.insert(args.begin(), {"--system-folder", root_.Native("system")});
    return RunProcess(VER4CONV_CLI, args);
  }
  // A name or message on drive C: as the program sees it.
  std::string N(const std::string& text) const { return drive_.Names(text); }

  testing::TestFolder root_;
  testing::ProgramDrive drive_{root_.Native("c"), root_.Native("system")};
  std::string source_snapshot_;
};

TEST_F(CliTest, RefusalsGiveTheirMessageAndCreateNothing) {
  struct Case {
    std::string source, destination, err;
  } cases[] = {
      {"C:\\SITE", "C:\\OUT\\", "警告: C:\\SITE\\: 最後のﾃﾞｨﾚｸﾄﾘに「￥」は要りません。\n"},
      {"C:\\NONE", "C:\\OUT", "警告: C:\\NONE\\: Ｖｅｒ４のデータではありません。\n"},
      {"Q:\\SITE", "C:\\OUT", "警告: Q:\\SITE: 指定されたパスは正しくありません。\n"},
      {"C:\\SITE", "C:\\OUT\\\\X", "警告: C:\\OUT\\\\X\\: 指定されたパスは正しくありません。\n"},
      {"C:\\SITE", "c:\\site",
       "警告: C:\\SITE\\: 変換元と変換先に同じフォルダは指定できません。\n"},
      {"", "C:\\OUT",
       "情報: " + kTitle +
           ": 規定値のドライブ名が正しくありません。ドライブ名は１文字のアルファベットと \":\" "
           "でなければいけません。  例 \"C:\", \"D:\"...\n警告: : "
           "指定されたパスは正しくありません。\n"},
  };
  for (const Case& c : cases) {
    testing::ProcessResult r = Run({c.source, c.destination});
    EXPECT_EQ(r.exit_status, 1) << c.source << " " << c.destination;
    const std::string message = N(c.err);
    EXPECT_EQ(r.err.substr(0, message.size()), message);
    // A drive that is not there is named after the system's message, with how to map it; a
    // source that is not there is said to be missing.
    const std::string hint = r.err.substr(std::min(message.size(), r.err.size()));
    if (c.source[0] == 'Q') {
      EXPECT_EQ(hint.substr(0, std::strlen("ドライブ Q: は")), "ドライブ Q: は") << hint;
    } else if (c.source == "C:\\NONE") {
      EXPECT_EQ(hint, N("変換元のフォルダがありません。\n"));
    } else {
      EXPECT_EQ(hint, "");
    }
    EXPECT_FALSE(root_.Has("c/OUT"));
  }
}

TEST_F(CliTest, FolderQuestion) {
  root_.MakeFolder("c/A");
  // The system's question, then the folder it would create.
  const std::string question =
      "質問: " + kTitle +
      ": ﾌｫﾙﾀﾞがありません。新規作成しますか？ (作成するフォルダ: " + N("C:\\A\\B\\C") + ") ";
  // No terminal and no answer given: taken as No.
  testing::ProcessResult r = Run({"C:\\SITE", "C:\\A\\B\\C"});
  EXPECT_EQ(r.exit_status, 5);
  EXPECT_EQ(
      r.err,
      question + "いいえ (答える端末がありません。フォルダを作るには --yes を指定してください)\n");
  EXPECT_FALSE(root_.Has("c/A/B"));

  r = Run({"--no", "C:\\SITE", "C:\\A\\B\\C"});
  EXPECT_EQ(r.exit_status, 5);
  EXPECT_FALSE(root_.Has("c/A/B"));

  r = Run({"--yes", "C:\\SITE", "C:\\A\\B\\C"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err,
            question + "はい (--yes)\n只今変換中！　しばらくお待ちください。\n" + kSuccess + "\n");
  EXPECT_TRUE(root_.Has("c/A/B/C/memo.txt"));
}

TEST_F(CliTest, CopiesPlainFilesOnlyAndKeepsWhatTheDestinationHeld) {
  root_.Write("c/OUT/keep.txt", "kept");
  root_.Write("c/OUT/CNT.TXT", "");
  testing::ProcessResult r = Run({"C:\\SITE", "C:\\OUT"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(root_.Read("c/OUT/memo.txt"), "memo");
  EXPECT_EQ(root_.Read("c/OUT/keep.txt"), "kept");
  EXPECT_EQ(root_.Read("c/OUT/CNT.TXT"), "\r\n\r\n\r\n\r\n30\r\n50\r\n\r\n\r\n\r\n\r\n");
  for (const char* absent : {"c/OUT/.hidden", "c/OUT/SUB"})
    EXPECT_FALSE(root_.Has(absent)) << absent;
  // A link to a plain file is copied as that file's content, as the X1.txt check reads it.
  if (testing::SymlinksAvailable()) {
    EXPECT_EQ(root_.Read("c/OUT/link.txt"), "memo");
  }
}

TEST_F(CliTest, CountFileOfTheDataSetIsKept) {
  root_.Write("c/SITE/CNT.TXT", "7\r\n");
  source_snapshot_ = TreeSnapshot(root_.Native("c/SITE"));
  ASSERT_EQ(Run({"--yes", "C:\\SITE", "C:\\OUT"}).exit_status, 0);
  EXPECT_EQ(root_.Read("c/OUT/CNT.TXT"), "7\r\n");
}

TEST_F(CliTest, FailureExitsWithThreeAndNamesTheFile) {
  root_.MakeFolder("c/OUT/memo.txt");
  testing::ProcessResult r = Run({"C:\\SITE", "C:\\OUT"});
  EXPECT_EQ(r.exit_status, 3);
  EXPECT_NE(r.err.find("警告: " + kTitle + ": 変換中にエラーが発生しました。\n" +
                       N("C:\\OUT\\memo.txt: ") + "通常のファイルではないので書きません\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find(kSuccess), std::string::npos);
}

// The entries a failed run added stay in the shared dictionaries: the user is told of them.
TEST_F(CliTest, EntriesAddedBeforeAFailureAreListed) {
  root_.Write("c/SITE/X1.TXT", "1,1.50,,gravel\r\n");
  root_.Write("c/SITE/X4.TXT", "1,2.00,,,\r\n");
  source_snapshot_ = TreeSnapshot(root_.Native("c/SITE"));
  root_.MakeFolder("c/OUT/N4.txt");  // the conversion after X1.TXT cannot write its output
  testing::ProcessResult r = Run({"C:\\SITE", "C:\\OUT"});
  EXPECT_EQ(r.exit_status, 3) << r.err;
  EXPECT_EQ(r.out, "旧Ver の辞書に追加した項目:\n  KISHITU.TXT  2000  gravel\n");
}

// A layer whose quoted field holds a line end gives N1.txt a line too many: the run fails
// before the shared dictionaries take its terms, and says so once.
TEST_F(CliTest, X1OutputsThatFailTheirCheckAddNothing) {
  root_.Write("c/SITE/X1.TXT", "1,\"1.50\r\n\",,gravel\r\n2,2.00,,sand\r\n");
  source_snapshot_ = TreeSnapshot(root_.Native("c/SITE"));
  const std::string old_folder = TreeSnapshot(root_.Native("c/OLD"));
  testing::ProcessResult r = Run({"--yes", "C:\\SITE", "C:\\OUT"});
  EXPECT_EQ(r.exit_status, 3) << r.err;
  const std::string mismatch = "X1.TXT の 2 レコードに対して N1.txt は 3 行です";
  size_t first = r.err.find(mismatch);
  EXPECT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(mismatch, first + 1), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");  // no entry was added
  // The lock file aside, the old pattern folder is as it was.
  root_.Remove("c/OLD/VER4CONV.LCK");
  EXPECT_EQ(TreeSnapshot(root_.Native("c/OLD")), old_folder);
  // A failed run leaves the destination as it was: here, not there at all.
  EXPECT_FALSE(root_.Has("c/OUT"));
  EXPECT_FALSE(root_.Has("c/OUT.ver4conv-staging"));
}

TEST_F(CliTest, NativePathsAreNamedThroughTheDriveTable) {
  // A final "/" is what shell completion adds to a folder name: it is not a final "\".
  testing::ProcessResult r = RunProcess(
      VER4CONV_CLI,
      {"--yes", "--system-folder", root_.Native("system"), "SITE/", root_.Native("c/OUT") + "/"},
      root_.Native("c"));
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_TRUE(root_.Has("c/OUT/memo.txt"));
}

TEST_F(CliTest, NamesThatCannotBeGivenInWindowsFormAreShownAsTyped) {
  // é has no Shift-JIS form; the message shows the name as typed, not its bytes as mojibake.
  testing::ProcessResult r = Run({"C:\\SITE", "C:\\café"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, N("ver4conv: C:\\café: この名前には Shift-JIS で表せない文字があります\n"));
  // A local path, named through the drive table; on Windows a local path is a Windows-form name
  // already, and the test's own drive C: would rewrite it.
  if (testing::NativePathsHaveWindowsForm()) return;
  r = Run({"C:\\SITE", root_.Native("c") + "/café"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, "ver4conv: " + root_.Native("c") +
                       "/café: この名前には Shift-JIS で表せない文字があります\n");
  EXPECT_FALSE(root_.Has("c/café"));
}

TEST_F(CliTest, WithoutThePatdatSettingNothingRunsAndTheUserHearsWhereToPutIt) {
  for (const char* contents : {static_cast<const char*>(nullptr), "", "C:\\PAT4\\\r\n"}) {
    root_.Remove("system/Patdat32.ini");
    if (contents) root_.Write("system/Patdat32.ini", contents);
    testing::ProcessResult r = Run({"--yes", "C:\\SITE", "C:\\OUT"});
    EXPECT_EQ(r.exit_status, 4);
    const std::string hint = kTitle + ":  PATDAT の設定がありません.\n設定ファイルを探した場所: " +
                             root_.Native("system/Patdat32.ini") + " (Windows 形式で ";
    EXPECT_EQ(r.err.substr(0, hint.size()), hint) << r.err;
    EXPECT_NE(r.err.find("設定を作るには: ver4conv setup --ver4-patterns DIR --old-patterns DIR "
                         "--system-folder " +
                         root_.Native("system") + "\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(root_.Has("c/OUT"));
  }
}

// No soil text can be looked up without the old release's pattern folder: the run is refused
// before anything is created, naming the file and how to make it.
TEST_F(CliTest, WithoutTheOldPatternSettingNothingRuns) {
  for (const char* contents : {static_cast<const char*>(nullptr), "", "[PATDAT]\r\n"}) {
    root_.Remove("system/Patdat.ini");
    if (contents) root_.Write("system/Patdat.ini", contents);
    for (bool dry_run : {false, true}) {
      std::vector<std::string> args = {"--yes", "C:\\SITE", "C:\\OUT"};
      if (dry_run) args.insert(args.begin(), "--dry-run");
      testing::ProcessResult r = Run(args);
      EXPECT_EQ(r.exit_status, 4) << r.err;
      EXPECT_NE(r.err.find("Patdat.ini がないか、旧Ver のパターンフォルダの指定がありません。"),
                std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find("探した場所: " + root_.Native("system/Patdat.ini")), std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find("設定を作るには: ver4conv setup"), std::string::npos) << r.err;
      EXPECT_FALSE(root_.Has("c/OUT"));
    }
  }
}

// Codes of zeros would be wrong data: without the soil dictionaries the run fails, and the
// destination is not made.
TEST_F(CliTest, MissingSoilDictionaryFailsTheRun) {
  root_.Remove("c/OLD/SHITU.TXT");
  testing::ProcessResult r = Run({"--yes", "C:\\SITE", "C:\\OUT"});
  EXPECT_EQ(r.exit_status, 3);
  EXPECT_NE(r.err.find(N("C:\\OLD\\SHITU.TXT: ") + DisplayText(testing::MissingFileCause())),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(root_.Has("c/OUT"));
}

// 表 is 0x95 0x5C in Shift-JIS: its second byte is the "\" that separates names. Such names
// must pass the command line, the settings file and the folder of the settings unharmed.
TEST_F(CliTest, JapaneseNamesWhoseTrailByteIsABackslash) {
  testing::ProgramDrive drive(root_.Native("c"), root_.Native("設定表"));
  root_.Write("設定表/Patdat32.ini", testing::S(N("[PATDAT]\r\nC:\\型表\\\r\n").c_str()));
  root_.Write("設定表/Patdat.ini", testing::S(N("[PATDAT]\r\nC:\\OLD\\\r\n").c_str()));
  root_.MakeFolder("c/型表");
  root_.Write("c/現場表/X1.TXT", "1,1.50,,sand\r\n");
  root_.Write("c/現場表/メモ表.txt", "memo");
  testing::ProcessResult r =
      RunProcess(VER4CONV_CLI, {"--yes", "--system-folder", root_.Native("設定表"), "--report",
                                N("C:\\r.csv"), N("C:\\現場表"), N("C:\\出力表")});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  // The source's records were counted, so the line counts were checked.
  EXPECT_NE(root_.Read("c/r_明細.csv").find("\"読んだレコード数\",\"X1.TXT\",\"1\""),
            std::string::npos)
      << root_.Read("c/r_明細.csv");
  EXPECT_EQ(root_.Read("c/出力表/メモ表.txt"), "memo");
  EXPECT_EQ(root_.Read("c/出力表/CNT.TXT"), "\r\n\r\n\r\n\r\n30\r\n50\r\n\r\n\r\n\r\n\r\n");
  EXPECT_FALSE(root_.Has("c/出力表/X1.TXT"));
}

// A report whose folder the run was to make is not written when the run did not make it (the
// answer No, a refusal): never silently, and no folder is made for it against that answer.
TEST_F(CliTest, AReportWhoseFolderWasNeverMadeIsSaidNotWritten) {
  root_.Write("c/NOSITE/memo.txt", "no X1.txt");
  for (const char* source : {"C:\\SITE", "C:\\NOSITE"}) {
    SCOPED_TRACE(source);
    testing::ProcessResult r = Run({"--no", "--report", "C:\\NEW\\r.csv", source, "C:\\NEW\\OUT"});
    EXPECT_NE(r.exit_status, 0);
    EXPECT_NE(r.err.find(N(
                  "C:\\NEW\\r.csv: レポートは書きませんでした。置くフォルダ C:\\NEW がありません")),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(root_.Has("c/NEW"));
  }
}

// Every exit status a script can tell apart, each from a case that leads to it. "SYS" is the
// fixture's system folder, "BARE" one without Patdat32.ini.
TEST_F(CliTest, ExitStatuses) {
  root_.MakeFolder("c/A");
  root_.MakeFolder("c/FAIL/memo.txt");  // a folder where the copy of memo.txt must go
  root_.Write("c/NOSITE/memo.txt", "no X1.txt");
  root_.Write("bare/Patdat.ini", "[PATDAT]\r\nC:\\OLD\\\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--system-folder", "SYS", "--yes", "C:\\SITE", "C:\\OUT"}, 0},
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"setup", "--show", "--system-folder", "SYS"}, 0},
      {{"--system-folder", "SYS", "C:\\NOSITE", "C:\\OUT2"}, 1},    // not Ver4 data
      {{"--system-folder", "SYS", "C:\\SITE", "c:\\site"}, 1},      // the same folder
      {{"--system-folder", "SYS", "C:\\SITE", "C:\\OUT\\\\X"}, 1},  // a name refused
      {{"--system-folder", "SYS", "C:\\SITE", "C:\\é"}, 1},         // no Shift-JIS form
      {{"setup", "--ver4-patterns", "C:\\PAT4", "--old-patterns", "C:\\SITE"}, 1},
      {{}, 2},
      {{"C:\\ONLY"}, 2},
      {{"--bogus", "A:", "B:"}, 2},
      {{"--yes", "--no", "A:", "B:"}, 2},
      {{"--system-folder"}, 2},
      {{"--keep", "A:", "B:"}, 2},
      {{"--demo", "--yes"}, 2},
      {{"--demo", "A", "B"}, 2},
      {{"setup", "--ver4-patterns", "C:\\PAT4"}, 2},
      {{"setup", "--show", "--old-patterns", "C:\\OLD"}, 2},
      {{"setup", "--show", "--bogus"}, 2},
      {{"--system-folder", "SYS", "C:\\SITE", "C:\\FAIL"}, 3},
      {{"--system-folder", "BARE", "--yes", "C:\\SITE", "C:\\OUT3"}, 4},
      {{"--system-folder", "SYS", "C:\\SITE", "C:\\A\\B"}, 5},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      arg = arg == "SYS" ? root_.Native("system") : arg == "BARE" ? root_.Native("bare") : N(arg);
    }
    testing::ProcessResult r = RunProcess(VER4CONV_CLI, args);
    EXPECT_EQ(r.exit_status, c.status) << ::testing::PrintToString(c.args) << "\n" << r.err;
    if (c.status == 2) {
      EXPECT_NE(r.err.find("詳しくは 'ver4conv --help' を見てください。"), std::string::npos);
    }
  }
  EXPECT_FALSE(root_.Has("c/A/B"));
}

}  // namespace
}  // namespace ver4conv
