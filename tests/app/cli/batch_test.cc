// Batch conversion, its report, the preview and the check, run through the built command line on
// a tree of data sets on drive C:.
#include <cstring>

#include <gtest/gtest.h>

#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::RunProcess;
using testing::TreeSnapshot;

const std::string kKishitu = "5010,sand                ,    ,    ,    ,  11\r\n";

// One drive with the settings, the pattern folders and a tree of data sets under C:\SRC.
class Drive {
 public:
  Drive() {
    root_.MakeFolder("c/PAT4");
    root_.MakeFolder("reports");
    root_.Write("system/Patdat32.ini", testing::S(N("[PATDAT]\r\nC:\\PAT4\\\r\n").c_str()));
    root_.Write("system/Patdat.ini", testing::S(N("[PATDAT]\r\nC:\\OLD\\\r\n").c_str()));
    root_.Write("c/OLD/MAJIRI.TXT", "");
    root_.Write("c/OLD/SHITU.TXT", "");
    root_.Write("c/OLD/KISHITU.TXT", kKishitu);
  }
  // Three data sets, in sorted order of their relative paths: "b", a Japanese name and one
  // nested below it. "b" fails when `failing`: its X4.TXT needs a KONNYU.TXT there is not.
  void WriteTree(bool failing = false) {
    root_.Write("c/SRC/現場A/X1.TXT", "1,1.50,,gravel\r\n2,3.00,,sand\r\n");
    root_.Write("c/SRC/現場A/memo.txt", "memo");
    root_.Write("c/SRC/現場A/深い/孔1/X1.TXT", "1,1.00,,gravel\r\n2,2.00,,clay\r\n");
    root_.Write("c/SRC/現場A/深い/empty/X1.TXT", "");  // not a data set
    root_.Write("c/SRC/b/X1.TXT", "1,1.00,,silt\r\n");
    if (failing) root_.Write("c/SRC/b/X4.TXT", "1,2.00,,,\r\n");
  }

  testing::ProcessResult Run(std::vector<std::string> args) {
    // Native paths of the test folder are given as they are (on Windows they too begin "C:\").
    for (std::string& arg : args)
      if (arg.rfind(root_.native(), 0) != 0) arg = N(arg);
    args.insert(args.begin() + 1, {"--system-folder", root_.Native("system")});
    return RunProcess(VER4CONV_CLI, args);
  }
  std::string N(const std::string& text) const { return drive_.Names(text); }

  testing::TestFolder root_;
  testing::ProgramDrive drive_{root_.Native("c"), root_.Native("system")};
};

std::vector<std::string> Rows(const std::string& csv) {
  std::vector<std::string> rows;
  size_t start = 0, end;
  while ((end = csv.find("\"\r\n", start)) != std::string::npos) {
    rows.push_back(csv.substr(start, end + 1 - start));
    start = end + 3;
  }
  return rows;
}

// What a batch of C:\\SRC into C:\\DST on `jobs` threads gives: its exit status, standard output
// and error, and every byte of the destination tree and of the old pattern folder.
std::vector<std::string> BatchOutcome(Drive& d, const char* jobs) {
  testing::ProcessResult r = d.Run({"batch", "--yes", "--jobs", jobs, "C:\\SRC", "C:\\DST"});
  std::vector<std::string> got = {std::to_string(r.exit_status), r.out, r.err,
                                  TreeSnapshot(d.root_.Native("c/DST")),
                                  TreeSnapshot(d.root_.Native("c/OLD"))};
  // Where drive C: is the system's own, the messages name each drive's own test folder.
  const std::string drive = d.N("C:\\SRC").substr(0, d.N("C:\\SRC").size() - 3);
  for (std::string& text : got)
    for (size_t at = text.find(drive); drive != "C:\\" && at != std::string::npos;
         at = text.find(drive, at + 3))
      text.replace(at, drive.size(), "C:\\");
  return got;
}

TEST(BatchTest, ConvertsEachDataSetAsAloneInSortedOrderAndReportsEach) {
  Drive batch;
  batch.WriteTree(true);
  const std::string source = TreeSnapshot(batch.root_.Native("c/SRC"));
  testing::ProcessResult r = batch.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"});
  EXPECT_EQ(r.exit_status, 3) << r.err;
  EXPECT_EQ(TreeSnapshot(batch.root_.Native("c/SRC")), source);

  // The same data sets converted one at a time, in the same order.
  Drive alone;
  alone.WriteTree(true);
  for (const char* relative : {"b", "現場A", "現場A\\深い\\孔1"}) {
    alone.Run({"--yes", std::string("C:\\SRC\\") + relative, std::string("C:\\DST\\") + relative});
  }
  EXPECT_EQ(TreeSnapshot(batch.root_.Native("c/OLD")), TreeSnapshot(alone.root_.Native("c/OLD")));
  EXPECT_EQ(TreeSnapshot(batch.root_.Native("c/DST/現場A")),
            TreeSnapshot(alone.root_.Native("c/DST/現場A")));
  // The data set that failed leaves no destination and nothing beside it.
  for (const Drive* drive : {&batch, &alone}) {
    EXPECT_FALSE(drive->root_.Has("c/DST/b"));
    EXPECT_FALSE(drive->root_.Has("c/DST/b.ver4conv-staging"));
  }
  EXPECT_EQ(batch.root_.Read("c/OLD/KISHITU.TXT"),
            "2000,silt                ,    ,    ,    ,    \r\n2001,gravel              ,    ,    ,"
            "    ,    \r\n2002,clay                ,    ,    ,    ,    \r\n" +
                kKishitu)
      << "additions in sorted order of the relative paths";

  const std::string csv = batch.root_.Read("c/DST/変換レポート.csv");
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  std::vector<std::string> rows = Rows(csv.substr(3));
  ASSERT_EQ(rows.size(), 4u) << csv;
  EXPECT_EQ(rows[0].substr(0, std::strlen("\"相対パス\"")), "\"相対パス\"") << rows[0];
  EXPECT_EQ(rows[1].substr(0, std::strlen("\"b\",\"失敗\",\"")), "\"b\",\"失敗\",\"") << rows[1];
  EXPECT_NE(rows[1].find("KONNYU.TXT"), std::string::npos) << rows[1];
  // One row a data set with its counts, each row one line.
  EXPECT_EQ(rows[1].substr(rows[1].size() - std::strlen(",\"2\",\"0\",\"1\",\"0\",\"\"")),
            ",\"2\",\"0\",\"1\",\"0\",\"\"")
      << rows[1];
  EXPECT_EQ(rows[2], "\"現場A\",\"変換済み\",\"\",\"2\",\"4\",\"1\",\"0\",\"検査に合格しました\"");
  EXPECT_EQ(
      rows[3],
      "\"現場A\\深い\\孔1\",\"変換済み\",\"\",\"2\",\"4\",\"1\",\"0\",\"検査に合格しました\"");
  for (const std::string& row : rows) EXPECT_EQ(row.find('\n'), std::string::npos) << row;
  // Beside it, a row for each count and each entry added, with the record that brought it.
  const std::string detail = batch.root_.Read("c/DST/変換レポート_明細.csv");
  for (const char* row : {
           "\"b\",\"読んだレコード数\",\"X4.TXT\",\"1\",\"\",\"\"\r\n",
           "\"b\",\"辞書への追加\",\"KISHITU.TXT\",\"1\",\"2000\",\"silt\"\r\n",
           "\"現場A\",\"書いた行数\",\"N1A.txt\",\"2\",\"\",\"\"\r\n",
           "\"現場A\\深い\\孔1\",\"辞書への追加\",\"KISHITU.TXT\",\"2\",\"2002\",\"clay\"\r\n",
       })
    EXPECT_NE(detail.find(row), std::string::npos) << row << "\n" << detail;
  EXPECT_NE(r.out.find("データセット 3 件: 変換済み 2、拒否 0、失敗 1。辞書に追加した項目 3 件"),
            std::string::npos)
      << r.out;
}

// Ａ is 0x82 0x60 and あ is 0x82 0xA0 in Shift-JIS; in UTF-8 (EF BC A1 and E3 81 82) あ comes
// first. The order of the additions shows the order of the runs.
TEST(BatchTest, DataSetsRunInTheByteOrderOfTheirShiftJisNames) {
  Drive d;
  d.root_.Write("c/SRC/あ/X1.TXT", "1,1.00,,gravel\r\n");
  d.root_.Write("c/SRC/Ａ/X1.TXT", "1,1.00,,clay\r\n");
  testing::ProcessResult r = d.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(d.root_.Read("c/OLD/KISHITU.TXT"),
            "2000,clay                ,    ,    ,    ,    \r\n2001,gravel              ,    ,    ,"
            "    ,    \r\n" +
                kKishitu);
  EXPECT_LT(r.err.find("Ａ:"), r.err.find("あ:")) << r.err;
}

// An earlier run into a folder inside the source root left its output tree there, and in it the
// copy of a data set that a stopped run had not converted yet: the next run must not take that
// tree for data sets of its own.
TEST(BatchTest, ADestinationInsideTheSourceRootIsNotSearched) {
  Drive d;
  d.WriteTree(true);
  testing::ProcessResult first = d.Run({"batch", "--yes", "C:\\SRC", "C:\\SRC\\OUT"});
  EXPECT_EQ(first.exit_status, 3) << first.err;
  d.root_.Write("c/SRC/OUT/stopped/X1.TXT", "1,1.00,,peat\r\n");
  const std::string kishitu = d.root_.Read("c/OLD/KISHITU.TXT");
  testing::ProcessResult again = d.Run({"batch", "--yes", "C:\\SRC", "C:\\SRC\\OUT"});
  EXPECT_EQ(again.exit_status, 3) << again.err;
  EXPECT_NE(again.out.find("データセット 3 件"), std::string::npos) << again.out;
  EXPECT_FALSE(d.root_.Has("c/SRC/OUT/OUT"));
  EXPECT_TRUE(d.root_.Has("c/SRC/OUT/stopped/X1.TXT"));
  EXPECT_EQ(d.root_.Read("c/OLD/KISHITU.TXT"), kishitu);
}

TEST(BatchTest, JobsGiveTheSameBytesAsOneAtATime) {
  Drive one, four;
  for (Drive* d : {&one, &four}) d->WriteTree();
  EXPECT_EQ(one.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"}).exit_status, 0);
  EXPECT_EQ(four.Run({"batch", "--yes", "--jobs", "4", "C:\\SRC", "C:\\DST"}).exit_status, 0);
  for (const char* folder : {"c/DST", "c/OLD"})
    EXPECT_EQ(TreeSnapshot(one.root_.Native(folder)), TreeSnapshot(four.root_.Native(folder)));
}

// Side by side, each data set still finds the dictionaries as the data sets before it left
// them: later ones reuse the codes earlier ones added, and take over the terms of those that
// failed (before X1, in X1: nothing added; after X1: kept). Everything that comes out is the
// same bytes as one at a time, with more threads than data sets too.
TEST(BatchTest, JobsGiveTheSameBytesWhenDataSetsFailOrAreRefusedBesideOthers) {
  auto write_tree = [](Drive& d) {
    d.root_.Write("c/SRC/a/X1.TXT", "1,1.00,,gravel\r\n2,2.00,,silt\r\n");
    d.root_.Write("c/SRC/b/X1.TXT", "1,1.00,,silt\r\n2,2.00,,clay\r\n3,3.00,,gravel\r\n");
#ifndef _WIN32  // names that differ in letter case only: the copy fails, before X1
    d.root_.Write("c/SRC/c/X1.TXT", "1,1.00,,peat\r\n");
    d.root_.Write("c/SRC/c/x1.txt", "1,1.00,,peat\r\n");
    d.root_.Write("c/SRC/c blank /X1.TXT", "1,1.00,,peat\r\n");  // refused by the command
#endif
    // In X1: its second soil text is no Shift-JIS; loam, before it, is not added.
    d.root_.Write("c/SRC/d/X1.TXT", "1,1.00,,loam\r\n2,2.00,,\xFF\xFE\r\n");
    // After X1: its X4.TXT needs a KONNYU.TXT there is not; loam stays added.
    d.root_.Write("c/SRC/e/X1.TXT", "1,1.00,,loam\r\n2,2.00,,clay\r\n");
    d.root_.Write("c/SRC/e/X4.TXT", "1,2.00,,,\r\n");
    d.root_.Write("c/SRC/f\xF0\x9F\x98\x80/X1.TXT", "1,1.00,,sand\r\n");  // no Shift-JIS name
    d.root_.Write("c/SRC/g/X1.TXT", "1,1.00,,peat\r\n2,2.00,,loam\r\n3,3.00,,silt\r\n");
    d.root_.Write("c/SRC/h/X1.TXT", "1,1.00,,humus\r\n2,2.00,,peat\r\n");
    // Converted into the folder that h's run makes.
    d.root_.Write("c/SRC/h/in/X1.TXT", "1,1.00,,humus\r\n2,2.00,,mud\r\n");
  };
  Drive one;
  write_tree(one);
  const std::vector<std::string> expected = BatchOutcome(one, "1");
  EXPECT_EQ(expected[0], "3") << expected[2];
  EXPECT_NE(expected[2].find("d: 失敗"), std::string::npos) << expected[2];
  EXPECT_NE(expected[2].find("e: 失敗"), std::string::npos) << expected[2];
  EXPECT_NE(expected[2].find(": 拒否"), std::string::npos) << expected[2];
  EXPECT_EQ(one.root_.Read("c/OLD/KISHITU.TXT"),
            "2000,gravel              ,    ,    ,    ,    \r\n"
            "2001,silt                ,    ,    ,    ,    \r\n"
            "2002,clay                ,    ,    ,    ,    \r\n"
            "2003,loam                ,    ,    ,    ,    \r\n"
            "2004,peat                ,    ,    ,    ,    \r\n"
            "2005,humus               ,    ,    ,    ,    \r\n"
            "2006,mud                 ,    ,    ,    ,    \r\n" +
                kKishitu);
  for (const char* jobs : {"4", "50"}) {
    SCOPED_TRACE(jobs);
    Drive side_by_side;
    write_tree(side_by_side);
    const std::vector<std::string> got = BatchOutcome(side_by_side, jobs);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "item " << i;
  }
}

// Side by side, a data set converts X1 while the ones before it hold the dictionaries, and keeps
// that work only when its turn finds them as it read them. Here the first data set is long and
// adds a quality that changes what a later one, which needs no addition, finds first; others
// need an addition of their own, or use one made just before them, or only known terms. All of
// it comes out as one at a time gives it.
TEST(BatchTest, JobsGiveTheSameBytesWhenEarlierDataSetsChangeWhatLaterOnesFind) {
  auto write_tree = [](Drive& d) {
    d.root_.Write("c/OLD/SHITU.TXT", " 400," + testing::S("火山灰質") + ",,,,\r\n");
    d.root_.Write("c/OLD/KISHITU.TXT", kKishitu + "5120," + testing::S("シルト質砂") + ",,,,\r\n");
    std::string long_one;
    for (int i = 1; i < 5000; ++i) long_one += std::to_string(i) + ",1.00,,sand\r\n";
    d.root_.Write("c/SRC/a/X1.TXT", long_one + "5000,2.00,," + testing::S("シルト質粘土") + "\r\n");
    d.root_.Write("c/SRC/b/X1.TXT", "1,1.00,," + testing::S("シルト質火山灰質砂") + "\r\n");
    d.root_.Write("c/SRC/c/X1.TXT", "1,1.00,,peat\r\n2,2.00,,sand\r\n");
    d.root_.Write("c/SRC/d/X1.TXT", "1,1.00,,peat\r\n");
    for (const char* known : {"e", "f", "g", "h"})
      d.root_.Write(std::string("c/SRC/") + known + "/X1.TXT", "1,1.00,,sand\r\n");
  };
  Drive one, six;
  write_tree(one);
  write_tree(six);
  const std::vector<std::string> expected = BatchOutcome(one, "1");
  EXPECT_EQ(expected[0], "0") << expected[2];
  EXPECT_EQ(one.root_.Read("c/DST/b/N1A.txt").substr(0, 20), "  1,   1.00,000,200,")
      << "b finds the quality that a added";
  const std::vector<std::string> got = BatchOutcome(six, "6");
  // Compared whole, but not shown: a's outputs are long.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected[i]) << "item " << i;
}

#ifndef _WIN32  // a folder name ending in a blank cannot be made on Windows
TEST(BatchTest, ARefusedDataSetGivesOneWhenNoneFailed) {
  Drive d;
  d.root_.Write("c/SRC/ok/X1.TXT", "1,1.00,,sand\r\n");
  // The command trims the blank off the name and finds no data set there.
  d.root_.Write("c/SRC/blank /X1.TXT", "1,1.00,,sand\r\n");
  testing::ProcessResult r = d.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"});
  EXPECT_EQ(r.exit_status, 1) << r.err;
  EXPECT_TRUE(d.root_.Has("c/DST/ok/N1.txt"));
  EXPECT_NE(r.err.find("blank : 拒否"), std::string::npos) << r.err;
}
#endif

#ifndef _WIN32  // a folder name ending in a blank cannot be made on Windows
// A refusal after a failure must not hide the failure from a script.
TEST(BatchTest, AFailedDataSetGivesThreeWhateverIsRefusedAfterIt) {
  Drive d;
  d.root_.Write("c/SRC/a/X1.TXT", "1,1.00,,sand\r\n");
  d.root_.Write("c/SRC/a/X4.TXT", "1,2.00,,,\r\n");  // needs a KONNYU.TXT there is not
  d.root_.Write("c/SRC/blank /X1.TXT", "1,1.00,,sand\r\n");
  testing::ProcessResult r = d.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"});
  EXPECT_EQ(r.exit_status, 3) << r.err;
  EXPECT_NE(r.err.find("blank : 拒否"), std::string::npos) << r.err;
}
#endif

TEST(BatchTest, AReportInsideADataSetAndARootWithoutOneAreRefusedBeforeTheRun) {
  Drive d;
  d.WriteTree();
  for (std::vector<std::string> args :
       {std::vector<std::string>{"batch", "--yes", "--report", "c:\\dst\\B\\r.csv", "C:\\SRC",
                                 "C:\\DST"},
        {"--yes", "--report", "C:\\DST\\b\\r.csv", "C:\\SRC\\b", "C:\\DST\\b"}}) {
    testing::ProcessResult r = d.Run(args);
    EXPECT_EQ(r.exit_status, 2) << r.err;
    EXPECT_NE(r.err.find("レポートを変換先のデータフォルダの中には書けません"), std::string::npos)
        << r.err;
    EXPECT_FALSE(d.root_.Has("c/DST"));
  }
  // A root without a data set is refused like a folder that is not Ver4 data.
  testing::ProcessResult r = d.Run({"batch", "--yes", "C:\\PAT4", "C:\\DST"});
  EXPECT_EQ(r.exit_status, 1) << r.err;
  EXPECT_FALSE(d.root_.Has("c/DST"));
}

TEST(BatchTest, VerifyNamesTheCodeMissingFromItsDictionary) {
  Drive d;
  d.WriteTree();
  ASSERT_EQ(d.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"}).exit_status, 0);
  testing::ProcessResult r = d.Run({"verify", "C:\\DST\\b"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("検査に合格しました"), std::string::npos) << r.out;

  std::string kishitu = d.root_.Read("c/OLD/KISHITU.TXT");
  kishitu.erase(0, kishitu.find("\r\n") + 2);  // the line added for silt, 2000
  d.root_.Write("c/OLD/KISHITU.TXT", kishitu);
  r = d.Run({"verify", "C:\\DST\\b"});
  EXPECT_EQ(r.exit_status, 3) << r.err;
  EXPECT_NE(r.out.find("KISHITU.TXT にコード 2000 がありません (N1.txt の 1 行目)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("5010"), std::string::npos) << "present codes are not named";
}

TEST(BatchTest, DryRunChangesNothingAndReportsWhatTheRunThenDoes) {
  for (bool batch : {true, false}) {
    Drive d;
    d.WriteTree();
    d.root_.Write("c/DST/現場A/old.txt", "kept");  // a destination that is there already
    const std::string before = TreeSnapshot(d.root_.Native("c"));
    std::vector<std::string> command =
        batch ? std::vector<std::string>{"batch", "C:\\SRC", "C:\\DST"}
              : std::vector<std::string>{"C:\\SRC\\現場A", "C:\\DST\\現場A"};
    auto with = [&](std::vector<std::string> options) {
      std::vector<std::string> args = command;
      args.insert(args.begin() + (batch ? 1 : 0), options.begin(), options.end());
      return d.Run(args);
    };
    testing::ProcessResult preview =
        with({"--dry-run", "--report", d.root_.Native("reports/preview.csv")});
    EXPECT_EQ(preview.exit_status, 0) << preview.err;
    EXPECT_EQ(TreeSnapshot(d.root_.Native("c")), before) << "batch " << batch;
    EXPECT_NE(
        preview.out.find(batch ? "試行です。変換先と辞書は変更していません。\nデータセット 3 件: "
                                 "変換済み 3、拒否 0、失敗 0。辞書に追加する項目 3 件"
                               : "辞書に追加する項目 1 件"),
        std::string::npos)
        << preview.out;

    testing::ProcessResult real = with({"--yes", "--report", d.root_.Native("reports/real.csv")});
    EXPECT_EQ(real.exit_status, 0) << real.err;
    EXPECT_NE(TreeSnapshot(d.root_.Native("c")), before);
    EXPECT_EQ(d.root_.Read("reports/preview.csv"), d.root_.Read("reports/real.csv"));
  }
}

}  // namespace
}  // namespace ver4conv

namespace ver4conv {
namespace {

// What a run into a sibling destination builds or left beside it holds an X1.TXT, but is never
// a data set of its own.
TEST(BatchTest, WorkFoldersOfRunsAreNoDataSets) {
  Drive batch;
  batch.WriteTree();
  batch.root_.Write("c/SRC/b.ver4conv-staging/X1.TXT", "1,1.00,,silt\r\n");
  batch.root_.Write("c/SRC/b.VER4CONV-MOVING/X1.TXT", "1,1.00,,silt\r\n");
  testing::ProcessResult r = batch.Run({"batch", "--yes", "C:\\SRC", "C:\\DST"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("データセット 3 件"), std::string::npos) << r.out;
  EXPECT_FALSE(batch.root_.Has("c/DST/b.ver4conv-staging"));
  EXPECT_FALSE(batch.root_.Has("c/DST/b.VER4CONV-MOVING"));
  EXPECT_TRUE(batch.root_.Has("c/DST/b/N1.txt"));
}

}  // namespace
}  // namespace ver4conv
