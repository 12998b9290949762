// "ver4conv setup" run as a process: the settings files it writes, byte for byte, and a run
// that then starts from them.
#include <gtest/gtest.h>

#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::RunProcess;
using testing::S;

// Gives each test a fresh folder tree standing for drive C: and a system folder that starts
// without settings files, so a test that needs existing ones writes them itself before running the
// command.
class SetupTest : public ::testing::Test {
 protected:
  SetupTest() {
    root_.MakeFolder("c/PAT4");
    root_.MakeFolder("c/型表");  // 表 ends in the byte of "\"
    // A "," ends the value when a setting is read back, so this existing folder can be refused
    // only for its name.
    root_.MakeFolder("c/PAT,4");
    // Both old folders get all three dictionaries, since setup refuses an old folder that lacks
    // one. They are empty, so a term found there later was added by a conversion.
    for (const char* folder : {"c/OLD", "c/旧表"}) {
      for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
        root_.Write(std::string(folder) + "/" + dictionary, "");
    }
    root_.Write("c/SITE/X1.TXT", "1,1.50,,sand\r\n");
  }

  // Runs with "c" as the working folder, so a relative argument such as "旧表" resolves to C:\旧表.
  // Only the caller's arguments go through N; the system folder is added afterwards as a native
  // path and must stay one.
  testing::ProcessResult RunSetupCommand(std::vector<std::string> args) {
    for (std::string& arg : args) arg = N(arg);
    args.insert(args.begin(), "setup");
    args.insert(args.end(), {"--system-folder", root_.Native("system")});
    return RunProcess(VER4CONV_CLI, args, root_.Native("c"));
  }
  std::string N(const std::string& text) const { return drive_.Names(text); }
  std::string SjisN(const char* utf8) const { return S(N(utf8).c_str()); }

  testing::TestFolder root_;
  // Declared after root_ because its initializer calls root_.Native, and members are initialized
  // in declaration order.
  testing::ProgramDrive drive_{root_.Native("c"), root_.Native("system")};
};

TEST_F(SetupTest, WritesBothFilesThatAConversionThenStartsFrom) {
  // One folder is given without a final "\" and one with it; both settings must end in exactly
  // one.
  testing::ProcessResult r =
      RunSetupCommand({"--ver4-patterns", "C:\\PAT4", "--old-patterns", "C:\\OLD\\"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(root_.Read("system/Patdat32.ini"), SjisN("[PATDAT]\r\nC:\\PAT4\\\r\n"));
  EXPECT_EQ(root_.Read("system/Patdat.ini"), SjisN("[PATDAT]\r\nC:\\OLD\\\r\n"));
  EXPECT_FALSE(root_.Has("system/Patdat32.TMP"));

  r = RunProcess(VER4CONV_CLI,
                 {"--yes", "--system-folder", root_.Native("system"), N("C:\\SITE"), N("C:\\OUT")});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  // The old release's dictionary named by Patdat.ini gained the term.
  EXPECT_EQ(root_.Read("c/OLD/KISHITU.TXT").substr(0, 9), "2000,sand");

  r = RunProcess(VER4CONV_CLI, {"setup", "--show", "--system-folder", root_.Native("system")});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("Patdat32.ini (Ver4 のパターンフォルダ): " + N("C:\\PAT4\\") + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Patdat.ini (旧Ver のパターンフォルダ): " + N("C:\\OLD\\") + "\n"),
            std::string::npos)
      << r.out;
}

// Local paths as shell completion gives them, and names whose last byte is that of "\" while
// their last character is not: the final "\" is added all the same.
TEST_F(SetupTest, LocalPathsAndJapaneseNames) {
  testing::ProcessResult r =
      RunSetupCommand({"--ver4-patterns", "型表/", "--old-patterns", "旧表"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(root_.Read("system/Patdat32.ini"), SjisN("[PATDAT]\r\nC:\\型表\\\r\n"));
  EXPECT_EQ(root_.Read("system/Patdat.ini"), SjisN("[PATDAT]\r\nC:\\旧表\\\r\n"));
}

TEST_F(SetupTest, KeepsTheLinesAfterTheSettingOfAnExistingFile) {
  // The first two lines give way to the new header and setting, the old ",note" included. The rest
  // is kept byte for byte, so "fourth" still ends without a line break.
  root_.Write("system/Patdat32.ini", "; by hand\r\nC:\\ELSE\\,note\r\nthird\r\nfourth");
  // A header alone, ended by a bare LF: it is rewritten with CR LF and the setting follows.
  root_.Write("system/Patdat.ini", "[PATDAT]\n");
  ASSERT_EQ(
      RunSetupCommand({"--ver4-patterns", "C:\\PAT4", "--old-patterns", "C:\\OLD"}).exit_status, 0);
  EXPECT_EQ(root_.Read("system/Patdat32.ini"), SjisN("[PATDAT]\r\nC:\\PAT4\\\r\nthird\r\nfourth"));
  EXPECT_EQ(root_.Read("system/Patdat.ini"), SjisN("[PATDAT]\r\nC:\\OLD\\\r\n"));
}

TEST_F(SetupTest, RefusesFoldersThatCannotServeAndWritesNothing) {
  // Serves as the witness that a refusal writes nothing: its old setting must survive each case,
  // and Patdat.ini, absent here, must not appear.
  root_.Write("system/Patdat32.ini", "[PATDAT]\r\nC:\\ELSE\\\r\n");
  root_.Remove("c/OLD/SHITU.TXT");
  root_.Write("c/FILE", "not a folder");
  struct Case {
    std::string ver4, old, err;
  } cases[] = {
      {"C:\\NONE", "C:\\旧表", "ver4conv: C:\\NONE: フォルダがありません\n"},
      {"C:\\FILE", "C:\\旧表", "ver4conv: C:\\FILE: フォルダがありません\n"},
      {"C:\\PAT4", "C:\\OLD",
       "ver4conv: C:\\OLD: 旧Ver のパターンフォルダに SHITU.TXT がありません\n"},
      {"C:\\PAT4", "C:\\é", "ver4conv: C:\\é: この名前には Shift-JIS で表せない文字があります\n"},
      // Start-up would read the setting only up to the ",": "C:\PAT".
      {"C:\\PAT,4", "C:\\旧表",
       "ver4conv: C:\\PAT,4\\: 設定ファイルに書いても、このとおりには読み戻せない名前です (\",\" "
       "で切れるなど)\n"},
  };
  for (const Case& c : cases) {
    testing::ProcessResult r =
        RunSetupCommand({"--ver4-patterns", c.ver4, "--old-patterns", c.old});
    EXPECT_EQ(r.exit_status, 1) << c.ver4 << " " << c.old;
    EXPECT_EQ(r.err, N(c.err));
    // In the C:\OLD and C:\é cases the Ver4 folder is good and only the old one is refused, so
    // this holds only if both are checked before either file is written.
    EXPECT_EQ(root_.Read("system/Patdat32.ini"), "[PATDAT]\r\nC:\\ELSE\\\r\n");
    EXPECT_FALSE(root_.Has("system/Patdat.ini"));
  }
}

}  // namespace
}  // namespace ver4conv
