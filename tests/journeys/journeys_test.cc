// A user's journeys through the command line: each command typed as a user would, on the bundled
// example and on a generated data set with every Ver4 file and 30,000 layers, and what the user
// then sees and finds on the disk.
#include <gtest/gtest.h>
#include <filesystem>

#include "app/cli/text_columns.h"
#include "bench/data_set_generator.h"
#include "support/native_files.h"
#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::TreeSnapshot;

constexpr int kLayers = 30000;

// The layouts the journeys start from, made once for the test binary: a root that drive C:
// reaches, with the data set in C:\site, the pattern folders in C:\patterns and the settings in
// its "system" folder.
struct Layouts {
  Layouts() {
    bench::DataSetFolders folders;
    EXPECT_EQ(bench::LayOutExample(fs::path(example.native()) / "w", &folders), "");
    bench::DataSetShape shape;
    shape.layers = kLayers;
    EXPECT_EQ(bench::GenerateDataSet(fs::path(large.native()) / "w", shape, &folders), "");
    // Every Ver4 file: the example has no R31, R33 and R35, whose records are laid out as R30's.
    for (const char* pair : {"R30R31", "R32R33", "R34R35"}) {
      fs::copy_file(folders.site / (std::string(pair, 3) + ".TXT"),
                    folders.site / (std::string(pair + 3, 3) + ".TXT"));
    }
    // Some numbers too wide for their column, as real data has: each gives a notice.
    std::string l201 = bench::ReadBytes(folders.site / "L201.TXT"), wide;
    size_t from = 0, end;
    for (int k = 0; (end = l201.find("\r\n", from)) != std::string::npos; ++k) {
      std::string line = l201.substr(from, end - from);
      if (k % 10 == 0) line.replace(line.find(",0."), 2, ",12345678");
      wide += line + "\r\n";
      from = end + 2;
    }
    EXPECT_TRUE(bench::WriteBytes(folders.site / "L201.TXT", wide));
  }
  testing::TestFolder example, large;
};

const Layouts& Pristine() {
  // Destroyed at exit, so that each test program removes the layouts it made.
  static const Layouts layouts;
  return layouts;
}

// One user's machine: a copy of a layout, drive C: at its root.
class World {
 public:
  explicit World(bool large) {
    const testing::TestFolder& from = large ? Pristine().large : Pristine().example;
    // Entry by entry: copying a folder into one that exists fails on some systems.
    const fs::path layout = fs::path(from.native()) / "w";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(layout)) {
      const fs::path to = fs::path(root_.native()) / fs::relative(entry.path(), layout);
      if (entry.is_directory()) {
        fs::create_directories(to);
      } else {
        fs::copy_file(entry.path(), to);
      }
    }
    // The settings name the pattern folders on drive C:, as this world's drive reaches them.
    for (const char* settings : {"system/Patdat32.ini", "system/Patdat.ini"})
      root_.Write(settings, testing::S(N(root_.Read(settings)).c_str()));
  }

  // The command as typed: names on drive C: reach this world; the settings are this world's.
  ProcessResult Run(std::vector<std::string> args) {
    // Native paths of test folders are given as they are (on Windows they too begin "C:\").
    const std::string temporary = fs::path(root_.native()).parent_path().string();
    for (std::string& arg : args)
      if (arg.rfind(temporary, 0) != 0) arg = drive_.Names(arg);
    const bool subcommand = !args.empty() && (args[0] == "batch" || args[0] == "verify");
    args.insert(args.begin() + (subcommand ? 1 : 0), {"--system-folder", root_.Native("system")});
    return testing::RunProcess(VER4CONV_CLI, args);
  }
  std::string N(const std::string& text) const { return drive_.Names(text); }
  std::string Snapshot(const std::string& relative = "") const {
    return TreeSnapshot(relative.empty() ? root_.native() : root_.Native(relative));
  }

  testing::TestFolder root_;
  testing::ProgramDrive drive_{root_.native(), root_.Native("system")};
};

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0, end;
  while ((end = text.find('\n', from)) != std::string::npos) {
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// A preview says all the run would, in the words of a run to come; the rest is the same.
std::string AsARunWouldSayIt(std::string out) {
  for (auto [preview, run] : {std::pair<std::string, std::string>{
                                  "旧Ver の辞書に追加する項目 (試行のため、まだ追加していません):",
                                  "旧Ver の辞書に追加した項目:"},
                              {"試行です。変換先と辞書は変更していません。\n", ""},
                              {"辞書に追加する項目", "辞書に追加した項目"},
                              {"preview.csv", "real.csv"},
                              {"preview_明細.csv", "real_明細.csv"}}) {
    for (size_t at; (at = out.find(preview)) != std::string::npos;)
      out.replace(at, preview.size(), run);
  }
  return out;
}

struct PreviewCase {
  const char* name;
  bool large, batch;
  bool without_konnyu;  // the run fails at X4.TXT: the preview must fail alike
};

class PreviewJourney : public ::testing::TestWithParam<PreviewCase> {};

// The preview changes nothing, then the run does what it said: the same exit status, the same
// lines on standard error (with the real folder names), the same report, and the same additions.
TEST_P(PreviewJourney, GivesTheRunsOutcome) {
  const PreviewCase& c = GetParam();
  World world(c.large);
  if (c.without_konnyu) world.root_.Remove("patterns/old/KONNYU.TXT");
  std::vector<std::string> command = {"C:\\site", "C:\\out\\site"};
  if (c.batch) {
    world.root_.MakeFolder("src");
    fs::rename(world.root_.Native("site"), world.root_.Native("src/site"));
    command = {"batch", "C:\\src", "C:\\out"};
  }
  testing::TestFolder reports;
  auto run = [&](const char* option, const char* report) {
    std::vector<std::string> args = command;
    args.insert(args.begin() + (c.batch ? 1 : 0),
                {option, "--yes", "--report", reports.Native(report)});
    return world.Run(args);
  };
  const std::string before = world.Snapshot();
  ProcessResult preview = run("--dry-run", "preview.csv");
  EXPECT_EQ(world.Snapshot(), before) << "a preview changes nothing";
  ProcessResult real = run("--yes", "real.csv");
  ASSERT_NE(world.Snapshot(), before)
      << "the run converts; the preview ended with " << preview.exit_status << ":\n"
      << preview.err << "\nthe run with " << real.exit_status << ":\n"
      << real.err;

  EXPECT_EQ(preview.exit_status, c.without_konnyu ? 3 : 0) << preview.err;
  EXPECT_EQ(preview.exit_status, real.exit_status);
  EXPECT_EQ(preview.err, real.err);
  EXPECT_EQ(preview.err.find("ver4conv-dry-run"), std::string::npos) << preview.err;
  EXPECT_EQ(AsARunWouldSayIt(preview.out), real.out);
  EXPECT_EQ(reports.Read("preview.csv"), reports.Read("real.csv"));
  EXPECT_EQ(reports.Read("preview_明細.csv"), reports.Read("real_明細.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, PreviewJourney,
    ::testing::Values(PreviewCase{"Example", false, false, false},
                      PreviewCase{"ExampleBatch", false, true, false},
                      PreviewCase{"ExampleWithoutKonnyu", false, false, true},
                      PreviewCase{"Large", true, false, false},
                      PreviewCase{"LargeBatchWithoutKonnyu", true, true, true}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

// The refusals too: a preview refuses what the run refuses, in the same words.
TEST(PreviewRefusalsJourney, TheRunsRefusalsInTheRunsWords) {
  World world(false);
  const std::string before = world.Snapshot();
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\site", "c:\\site"},  {"C:\\site", "C:\\site\\sub"}, {"C:\\site", "C:\\out\\\\X"},
      {"C:\\site", "C:\\out\\"}, {"C:\\none", "C:\\out"},       {"", "C:\\out"},
      {"C:\\site", "Q:\\out"},   {"C:\\patterns", "C:\\out"},
  };
  for (const auto& [source, destination] : cases) {
    ProcessResult preview = world.Run({"--dry-run", "--yes", source, destination});
    ProcessResult real = world.Run({"--yes", source, destination});
    EXPECT_EQ(real.exit_status, 1) << source << " " << destination << real.err;
    EXPECT_EQ(preview.exit_status, real.exit_status) << source << " " << destination;
    EXPECT_EQ(preview.err, real.err) << source << " " << destination;
    EXPECT_EQ(world.Snapshot(), before);
  }
}

// A large run's notices: a screenful on standard error with the count of each kind, all of them
// with --all-notices, and all of them always in the report's detail file, one a row.
TEST(NoticesJourney, AScreenfulACountPerKindAndAllInTheReport) {
  World world(true);
  testing::TestFolder reports;
  ProcessResult r = world.Run({"--yes", "--report", reports.Native("r.csv"), "C:\\site", "C:\\o"});
  ASSERT_EQ(r.exit_status, 0) << r.err.substr(0, 2000);
  const std::string detail = reports.Read("r_明細.csv");
  size_t in_report = 0;
  for (const std::string& row : Lines(detail))
    in_report += row.find("\",\"お知らせ\",") != std::string::npos;
  ASSERT_GT(in_report, 100u);
  std::vector<std::string> err = Lines(r.err);
  EXPECT_LT(err.size(), 40u) << r.err.substr(0, 3000);
  const std::string count = "お知らせ " + std::to_string(in_report / 1000) + "," +
                            std::to_string(in_report % 1000 + 1000).substr(1) + " 件:";
  EXPECT_NE(r.err.find(count), std::string::npos) << r.err.substr(0, 3000);
  EXPECT_NE(r.err.find("L201.TXT: 数値「…」が7桁を超えるため、先頭の文字を切り捨てました。 "),
            std::string::npos)
      << r.err.substr(0, 3000);
  EXPECT_NE(r.err.find("--all-notices"), std::string::npos);
  // The report: one line a row, no cell beyond what a spreadsheet holds.
  const std::string report = reports.Read("r.csv");
  for (const std::string* csv : {&detail, &report}) {
    for (const std::string& row : Lines(*csv)) {
      EXPECT_EQ(row.back(), '\r');
      EXPECT_LT(row.size(), 32767u);
    }
  }

  ProcessResult all = world.Run({"--yes", "--all-notices", "C:\\site", "C:\\o2"});
  ASSERT_EQ(all.exit_status, 0);
  EXPECT_GE(Lines(all.err).size(), in_report);

  // A batch counts them for each data set and leaves them to the report.
  ProcessResult batch = world.Run({"batch", "--yes", "C:\\site", "C:\\b"});
  ASSERT_EQ(batch.exit_status, 0) << batch.err;
  EXPECT_NE(batch.err.find("[1/1] .: 変換済み\n    " + count.substr(0, count.size() - 1)),
            std::string::npos)
      << batch.err;
  EXPECT_LT(Lines(batch.err).size(), 5u);
}

// What is checked before anything is created: nothing changes when the check refuses.
TEST(ChecksJourney, RefusedBeforeAnythingIsCreated) {
  World world(false);
  const std::string before = world.Snapshot();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"--yes", "--report", "C:\\nodir\\r.csv", "C:\\site", "C:\\out"},
       2,
       "C:\\nodir\\r.csv: レポートを書けません。フォルダ C:\\nodir がないか"},
      {{"--yes", "--report", "C:\\patterns", "C:\\site", "C:\\out"}, 2, "レポートを書けません"},
      {{"--yes", "--report", "C:\\out\\r.csv", "C:\\site", "C:\\out"},
       2,
       "レポートを変換先のデータフォルダの中には書けません"},
      {{"batch", "--yes", "--report", "C:\\nodir\\r.csv", "C:\\site", "C:\\out"},
       2,
       "レポートを書けません"},
      {{"--yes", "C:\\site", "C:\\site\\Titl.txt"}, 1, ""},
      {{"--yes", "C:\\none", "C:\\out"}, 1, "ではありません。\n変換元のフォルダがありません。"},
      {{"--yes", "C:\\site", "C:\\patterns\\old\\L9.txt"},
       1,
       "C:\\patterns\\old\\L9.txt: 変換先はフォルダではなくファイルです"},
  };
  for (const Case& c : cases) {
    ProcessResult r = world.Run(c.args);
    EXPECT_EQ(r.exit_status, c.status) << ::testing::PrintToString(c.args) << r.err;
    EXPECT_NE(r.err.find(world.N(c.says)), std::string::npos) << r.err;
    EXPECT_EQ(world.Snapshot(), before) << ::testing::PrintToString(c.args);
  }

  // A hand-edited setting without its final "\": the user hears what to write.
  const std::string settings = world.root_.Read("system/Patdat.ini");
  world.root_.Write("system/Patdat.ini",
                    testing::S(world.N("[PATDAT]\r\nC:\\patterns\\old\r\n").c_str()));
  ProcessResult r = world.Run({"--yes", "C:\\site", "C:\\out"});
  EXPECT_EQ(r.exit_status, 4) << r.err;
  EXPECT_NE(r.err.find(world.N("Patdat.ini のフォルダ C:\\patterns\\old の最後に「\\」がない")),
            std::string::npos)
      << r.err;
  world.root_.Write("system/Patdat.ini", settings);

  // Without Patdat.ini no soil text can be looked up: refused at once, saying how to mend it.
  world.root_.Remove("system/Patdat.ini");
  const std::string without = world.Snapshot();
  for (std::vector<std::string> args : {std::vector<std::string>{"--yes", "C:\\site", "C:\\out"},
                                        {"batch", "--yes", "C:\\site", "C:\\out"},
                                        {"--dry-run", "C:\\site", "C:\\out"}}) {
    ProcessResult r = world.Run(args);
    EXPECT_EQ(r.exit_status, 4) << r.err;
    EXPECT_NE(r.err.find(world.root_.Native("system/Patdat.ini")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ver4conv setup --ver4-patterns DIR --old-patterns DIR"),
              std::string::npos);
    EXPECT_EQ(world.Snapshot(), without);
  }
}

// A batch whose root is a data set itself: its default report goes beside the destination root.
TEST(BatchJourney, ARootThatIsADataSetHasItsReportBesideTheDestination) {
  World world(false);
  ProcessResult r = world.Run({"batch", "--yes", "C:\\site", "C:\\out"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_TRUE(world.root_.Has("out/N1.txt"));
  EXPECT_TRUE(world.root_.Has("out_変換レポート.csv"));
  EXPECT_TRUE(world.root_.Has("out_変換レポート_明細.csv"));
  EXPECT_NE(r.out.find(world.N("レポートを書きました: C:\\out_変換レポート.csv")),
            std::string::npos)
      << r.out;
  // The question says how many data sets it will write, and where.
  EXPECT_NE(r.err.find(world.N("(C:\\out の下に 1 件のデータセットを書きます)")), std::string::npos)
      << r.err;
}

// A folder the system cannot name is refused, shown as it is spelt, counted and reported.
TEST(BatchJourney, AFolderWithoutAShiftJisNameIsRefusedAndCounted) {
  if (testing::NativePathsHaveWindowsForm()) GTEST_SKIP() << "names are UTF-16 there";
  World world(false);
  world.root_.MakeFolder("src");
  fs::rename(world.root_.Native("site"), world.root_.Native("src/site"));
  world.root_.MakeFolder("src/𠮷田/BOR-1");
  fs::copy_file(world.root_.Native("src/site/X1.TXT"), world.root_.Native("src/𠮷田/BOR-1/X1.TXT"));
  ProcessResult r = world.Run({"batch", "--yes", "C:\\src", "C:\\out"});
  EXPECT_EQ(r.exit_status, 1) << r.err;
  EXPECT_NE(r.err.find("[1/2] site: 変換済み"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[2/2] 𠮷田: 拒否\n    このフォルダ名には Shift-JIS で表せない文字"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("データセット 2 件: 変換済み 1、拒否 1、失敗 0"), std::string::npos)
      << r.out;
  EXPECT_NE(world.root_.Read("out/変換レポート.csv").find("\"𠮷田\",\"拒否\""), std::string::npos);
}

// verify passes only a converted data set, and says what any other folder is.
TEST(VerifyJourney, RefusesWhatIsNoConvertedDataSet) {
  World world(false);
  ASSERT_EQ(world.Run({"--yes", "C:\\site", "C:\\out"}).exit_status, 0);
  world.root_.MakeFolder("empty");
  world.root_.MakeFolder("out.ver4conv-staging");
  world.root_.MakeFolder("out.ver4conv-moving");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"verify", "C:\\out"}, 0, "検査に合格しました"},
      // The system folder given before the command, as with every other command.
      {{"--system-folder", world.root_.Native("system"), "verify", "C:\\out"},
       0,
       "検査に合格しました"},
      {{"verify", "C:\\empty"}, 1, "変換済みのデータではありません (N1.txt がありません)"},
      {{"verify", "C:\\site"}, 1, "Ver4 のファイル X1.TXT が残っています"},
      {{"verify", "C:\\out.ver4conv-staging"}, 1, "変換の途中で残った作業フォルダです"},
      {{"verify", "C:\\OUT.VER4CONV-MOVING"}, 1, "変換の途中で残った作業フォルダです"},
      {{"verify", "C:\\none"}, 1, "フォルダがありません"},
  };
  for (const Case& c : cases) {
    ProcessResult r =
        c.args[0] == "verify" ? world.Run(c.args) : testing::RunProcess(VER4CONV_CLI, [&] {
          std::vector<std::string> a = c.args;
          a.back() = world.N(a.back());
          return a;
        }());
    EXPECT_EQ(r.exit_status, c.status) << ::testing::PrintToString(c.args) << r.err;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
  }
}

// Each command has its help, and every line a user is shown fits 80 columns.
TEST(WordsJourney, EachCommandHasItsHelpWithinEightyColumns) {
  World world(false);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"--help"}, 0, "使い方: ver4conv [オプション] 変換元 変換先"},
      {{"batch", "--help"}, 0, "使い方: ver4conv batch"},
      {{"verify", "--help"}, 0, "使い方: ver4conv verify"},
      {{"setup", "--help"}, 0, "使い方: ver4conv setup"},
      {{"setup"}, 2, "setup には --ver4-patterns と --old-patterns を指定するか"},
      {{"C:\\site", "C:\\out", "--report"}, 2, "--report にはファイルを指定してください"},
      {{"batch", "--bogus"}, 2, "使い方: ver4conv batch"},
      {{"verify"}, 2, "使い方: ver4conv verify"},
  };
  for (const Case& c : cases) {
    ProcessResult r = testing::RunProcess(VER4CONV_CLI, c.args);
    EXPECT_EQ(r.exit_status, c.status) << ::testing::PrintToString(c.args) << r.err;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    for (const std::string& line : Lines(r.out + r.err)) EXPECT_LE(TextColumns(line), 80) << line;
  }
}

}  // namespace
}  // namespace ver4conv
