// Several users converting at once against one shared pattern folder: the command line run as
// several processes at the same time, each adding terms of its own to the three dictionaries.
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

constexpr int kRuns = 8;
constexpr int kTermsPerRun = 6;

std::string Padded(const std::string& name) {
  return name + std::string(name.size() < 20 ? 20 - name.size() : 0, ' ');
}

// The lines of a dictionary, without their CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(ConcurrentRunsTest, EveryAdditionIsKeptOnceWithACodeOfItsOwn) {
  testing::TestFolder root;
  root.MakeFolder("system");
  root.MakeFolder("c/PAT4");
  testing::ProgramDrive drive(root.Native("c"), root.Native("system"));
  root.Write("system/Patdat32.ini", drive.Names("[PATDAT]\r\nC:\\PAT4\\\r\n"));
  root.Write("system/Patdat.ini", drive.Names("[PATDAT]\r\nC:\\OLD\\\r\n"));
  const std::map<std::string, std::vector<std::string>> originals = {
      {"MAJIRI.TXT",
       {" 101," + Padded(S("礫混じり")) + ",    ,    ,    ,  10",
        " 400," + Padded(S("有機物混じり")) + ",    ,    ,    ,  10"}},
      {"SHITU.TXT",
       {" 101," + Padded(S("砂質")) + ",    ,    ,    ,  10",
        " 400," + Padded(S("火山灰質")) + ",    ,    ,    ,  10"}},
      {"KISHITU.TXT",
       {"1010," + Padded(S("表土")) + ",    ,    ,    ,  10",
        "5010," + Padded("sand") + ",    ,    ,    ,  11",
        "6000," + Padded(S("埋土")) + ",    ,    ,    ,  10"}},
  };
  for (const auto& [name, lines] : originals) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    root.Write("c/OLD/" + name, bytes);
  }
  // Each run's layers hold an admixture, a quality and a base soil that only that run knows.
  for (int run = 0; run < kRuns; ++run) {
    std::string x1;
    for (int t = 0; t < kTermsPerRun; ++t) {
      std::string id = "r" + std::to_string(run) + "t" + std::to_string(10 + t);
      x1 += std::to_string(t + 1) + ",1.50,," +
            S(("a" + id + "混じりq" + id + "質k" + id).c_str()) + "\r\n";
    }
    root.Write("c/SITE" + std::to_string(run) + "/X1.TXT", x1);
  }

  std::vector<testing::ProcessResult> results(kRuns);
  std::vector<std::thread> threads;
  for (int run = 0; run < kRuns; ++run) {
    threads.emplace_back([&, run] {
      results[run] =
          testing::RunProcess(VER4CONV_CLI, {"--yes", "--system-folder", root.Native("system"),
                                             drive.Names("C:\\SITE" + std::to_string(run)),
                                             drive.Names("C:\\OUT" + std::to_string(run))});
    });
  }
  for (std::thread& t : threads) t.join();

  // What the runs reported, as the lines the dictionaries should hold.
  std::map<std::string, std::vector<std::string>> reported;
  for (int run = 0; run < kRuns; ++run) {
    // A run that failed still reports what it added before, and that must be kept too.
    EXPECT_EQ(results[run].exit_status, 0) << results[run].err;
    std::istringstream out(results[run].out);
    int count = 0;
    for (std::string line; std::getline(out, line);) {
      std::istringstream fields(line);
      std::string dictionary, code, term;
      if (!(fields >> dictionary >> code >> term) || dictionary.find(".TXT") == std::string::npos)
        continue;
      ++count;
      reported[dictionary].push_back((code.size() == 3 ? " " : "") + code + "," +
                                     Padded(S(term.c_str())) + ",    ,    ,    ,    ");
    }
    if (results[run].exit_status == 0) {
      EXPECT_EQ(count, 3 * kTermsPerRun) << results[run].out;
    }
  }

  for (const auto& [name, original_lines] : originals) {
    std::vector<std::string> lines = Lines(root.Read("c/OLD/" + name));
    std::multiset<std::string> held(lines.begin(), lines.end());
    std::set<std::string> codes;
    for (const std::string& line : lines)
      EXPECT_TRUE(codes.insert(line.substr(0, 4)).second) << name << ": code twice: " << line;
    for (const std::string& line : original_lines)
      EXPECT_EQ(held.count(line), 1u) << name << ": original line lost: " << line;
    for (const std::string& line : reported[name])
      EXPECT_EQ(held.count(line), 1u) << name << ": reported addition not held once: " << line;
    EXPECT_EQ(lines.size(), original_lines.size() + reported[name].size()) << name;
  }
}

}  // namespace
}  // namespace ver4conv
