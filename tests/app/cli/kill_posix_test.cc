// The command line killed (SIGKILL) or interrupted (SIGINT) at the moments that matter to what
// it leaves: before the copy, with X1's outputs checked but the dictionaries not yet written,
// with the dictionaries written, before the move, and during the move. Each is compared with
// an unbroken run: the destination is as before or whole, the dictionaries as before or as
// after X1, and the next run comes out byte for byte as the unbroken one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TreeSnapshot;

struct Stopped {
  int exit_status = -1;  // -1 when killed by a signal
  std::string err;
  bool paused = false;  // the point was reached before the signal was sent
};

// Runs the command line until it reports the pause at `point`, then calls `while_paused` and
// sends it `signal_number`.
Stopped RunUntil(const std::vector<std::string>& args, const std::string& point, int signal_number,
                 const std::function<void()>& while_paused = nullptr) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("VER4CONV_TEST_PAUSE_AT", point.c_str(), 1);
    int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(null_fd, 1);
    dup2(pipe_fds[1], 2);
    close(pipe_fds[0]);
    std::vector<char*> argv = {const_cast<char*>(VER4CONV_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VER4CONV_CLI, argv.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  Stopped stopped;
  const std::string mark = "VER4CONV_TEST_PAUSED " + point + "\n";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buffer[4096];
  bool signalled = false;
  for (;;) {
    if (!signalled && stopped.err.find(mark) != std::string::npos) {
      stopped.paused = true;
      if (while_paused) while_paused();
      kill(pid, signal_number);
      signalled = true;
    }
    pollfd fd = {pipe_fds[0], POLLIN, 0};
    if (poll(&fd, 1, 1000) < 0) break;
    if (std::chrono::steady_clock::now() > deadline && !signalled) {
      kill(pid, SIGKILL);
      signalled = true;
    }
    if (!(fd.revents & (POLLIN | POLLHUP))) continue;
    ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    stopped.err.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  stopped.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return stopped;
}

// A drive C: with the bundled example, its pattern folders and the settings.
class Drive {
 public:
  explicit Drive(bool existing_destination) {
    namespace fs = std::filesystem;
    const auto options = fs::copy_options::recursive;
    root_.MakeFolder("c");
    fs::copy(VER4CONV_EXAMPLES "/site", root_.Native("c/SITE"), options);
    fs::copy(VER4CONV_EXAMPLES "/patterns/ver4", root_.Native("c/PAT4"), options);
    fs::copy(VER4CONV_EXAMPLES "/patterns/old", root_.Native("c/OLD"), options);
    root_.Write("system/Patdat32.ini", drive_.Names("[PATDAT]\r\nC:\\PAT4\\\r\n"));
    root_.Write("system/Patdat.ini", drive_.Names("[PATDAT]\r\nC:\\OLD\\\r\n"));
    if (existing_destination) {
      root_.Write("c/OUT/memo.txt", "the user's own file");
      root_.Write("c/OUT/N1.txt", "an earlier result\r\n");
    }
  }
  std::vector<std::string> Args() const {
    return {"--system-folder", root_.Native("system"), "--yes", drive_.Names("C:\\SITE"),
            drive_.Names("C:\\OUT")};
  }
  std::string Destination() const {
    return root_.Has("c/OUT") ? TreeSnapshot(root_.Native("c/OUT")) : "(none)";
  }
  std::string Dictionaries() const {
    return root_.Read("c/OLD/MAJIRI.TXT") + root_.Read("c/OLD/SHITU.TXT") +
           root_.Read("c/OLD/KISHITU.TXT");
  }
  // What a run works with beside the destination, its lock file among them.
  bool LeftBeside() const {
    return root_.Has("c/OUT.ver4conv-staging") || root_.Has("c/OUT.ver4conv-moving") ||
           root_.Has("c/OUT.ver4conv-lock");
  }
  testing::ProcessResult Run() const { return testing::RunProcess(VER4CONV_CLI, Args()); }

  testing::TestFolder root_;
  testing::ProgramDrive drive_{root_.Native("c"), root_.Native("system")};
};

TEST(KillTest, AKilledRunLeavesTheDestinationAsBeforeOrWholeAndTheNextRunIsUnbroken) {
  struct Case {
    const char* point;
    bool existing_destination;
    bool dictionaries_written;  // by the time of the kill
  } cases[] = {
      {"before-copy", true, false}, {"x1-checked", true, false}, {"x1-written", true, true},
      {"before-move", true, true},  {"move", true, true},        {"move", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.point) + (c.existing_destination ? ", existing" : ", new"));
    Drive unbroken(c.existing_destination);
    ASSERT_EQ(unbroken.Run().exit_status, 0);

    Drive drive(c.existing_destination);
    const std::string destination_before = drive.Destination();
    const std::string dictionaries_before = drive.Dictionaries();
    Stopped killed = RunUntil(drive.Args(), c.point, SIGKILL);
    ASSERT_TRUE(killed.paused) << killed.err;
    EXPECT_EQ(killed.exit_status, -1);
    // Killed before the move had moved anything: the destination is as it was.
    EXPECT_EQ(drive.Destination(), destination_before);
    EXPECT_EQ(drive.Dictionaries(),
              c.dictionaries_written ? unbroken.Dictionaries() : dictionaries_before);

    testing::ProcessResult next = drive.Run();
    EXPECT_EQ(next.exit_status, 0) << next.err;
    EXPECT_EQ(drive.Destination(), unbroken.Destination());
    EXPECT_EQ(drive.Dictionaries(), unbroken.Dictionaries());
    EXPECT_FALSE(drive.LeftBeside());
  }
}

// Ctrl-C: the run stops at its next safe point, says what it left, removes its staging folder
// and exits 130.
TEST(KillTest, CtrlCStopsTheRunAndSaysWhatItLeft) {
  struct Case {
    const char* point;
    const char* said;
    bool dictionaries_written;
  } cases[] = {
      {"before-copy", "旧Ver の辞書は実行前のままです。", false},
      {"x1-written", "件が書き込まれています", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    Drive unbroken(true);
    ASSERT_EQ(unbroken.Run().exit_status, 0);
    Drive drive(true);
    const std::string destination_before = drive.Destination();
    const std::string dictionaries_before = drive.Dictionaries();
    Stopped stopped = RunUntil(drive.Args(), c.point, SIGINT);
    ASSERT_TRUE(stopped.paused) << stopped.err;
    EXPECT_EQ(stopped.exit_status, 130) << stopped.err;
    EXPECT_NE(stopped.err.find("中断しました。"), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find(c.said), std::string::npos) << stopped.err;
    EXPECT_EQ(stopped.err.find("変換が正常に終了しました"), std::string::npos) << stopped.err;
    EXPECT_EQ(drive.Destination(), destination_before);
    EXPECT_FALSE(drive.LeftBeside());
    EXPECT_EQ(drive.Dictionaries(),
              c.dictionaries_written ? unbroken.Dictionaries() : dictionaries_before);
    testing::ProcessResult next = drive.Run();
    EXPECT_EQ(next.exit_status, 0) << next.err;
    EXPECT_EQ(drive.Destination(), unbroken.Destination());
  }
}

// Ctrl-C while the first data set to reach X1 holds the pattern folder: one at a time it is the
// last data set reported. Side by side the others under way stop too, before they take their
// turn, so that nothing is added for them and they are not reported: the outcome is the same
// bytes as one at a time, the line of the pause aside.
TEST(KillTest, CtrlCInABatchSideBySideReportsAsOneAtATime) {
  auto run = [](const char* jobs, std::string* dictionaries, std::string* destination) {
    testing::TestFolder root;
    testing::ProgramDrive drive(root.Native("c"), root.Native("system"));
    root.MakeFolder("c/PAT4");
    root.Write("system/Patdat32.ini", drive.Names("[PATDAT]\r\nC:\\PAT4\\\r\n"));
    root.Write("system/Patdat.ini", drive.Names("[PATDAT]\r\nC:\\OLD\\\r\n"));
    root.Write("c/OLD/MAJIRI.TXT", "");
    root.Write("c/OLD/SHITU.TXT", "");
    root.Write("c/OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
    // "a" fails in its copy (two names of one file), before X1: "b" is the first in X1.
    root.Write("c/SRC/a/X1.TXT", "1,1.00,,gravel\r\n");
    root.Write("c/SRC/a/x1.txt", "1,1.00,,gravel\r\n");
    root.Write("c/SRC/b/X1.TXT", "1,1.00,,silt\r\n");
    for (const char* name : {"c", "d", "e", "f"})
      root.Write(std::string("c/SRC/") + name + "/X1.TXT", "1,1.00,,clay\r\n2,2.00,,silt\r\n");
    Stopped stopped = RunUntil({"batch", "--system-folder", root.Native("system"), "--yes",
                                "--jobs", jobs, drive.Names("C:\\SRC"), drive.Names("C:\\DST")},
                               "x1-checked", SIGINT);
    EXPECT_TRUE(stopped.paused) << stopped.err;
    EXPECT_EQ(stopped.exit_status, 130) << stopped.err;
    const std::string mark = "VER4CONV_TEST_PAUSED x1-checked\n";
    const size_t at = stopped.err.find(mark);
    if (at != std::string::npos) stopped.err.erase(at, mark.size());
    *dictionaries = root.Read("c/OLD/KISHITU.TXT");
    // What the report says of the data set it lists, up to its message: whether the files of
    // the interrupted run besides X1 were converted before the stop came, and so counted and
    // checked, depends on its threads, one at a time as well.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root.Native("c/DST")))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    *destination = "";
    for (const std::string& file : files) *destination += file + "\n";
    const std::string csv = root.Read("c/DST/変換レポート.csv");
    for (size_t line = csv.find("\r\n"); line != std::string::npos;
         line = csv.find("\r\n", line + 2)) {
      const size_t row = line + 2, end = csv.find("\",\"1\",", row);
      if (row < csv.size()) *destination += csv.substr(row, end - row) + "\n";
    }
    return stopped.err;
  };
  std::string one_dictionaries, one_destination, four_dictionaries, four_destination;
  const std::string one = run("1", &one_dictionaries, &one_destination);
  EXPECT_NE(one.find("[2/6] b: 中断"), std::string::npos) << one;
  EXPECT_EQ(one.find("[3/6]"), std::string::npos) << one;
  // The report's two files, then a row for each data set reported.
  EXPECT_EQ(std::count(one_destination.begin(), one_destination.end(), '\n'), 4) << one_destination;
  EXPECT_NE(one_destination.find("\n\"a\",\"失敗\","), std::string::npos) << one_destination;
  EXPECT_NE(one_destination.find("\n\"b\",\"中断\","), std::string::npos) << one_destination;
  EXPECT_EQ(one_dictionaries,
            "2000,silt                ,    ,    ,    ,    \r\n"
            "5010,sand                ,    ,    ,    ,  11\r\n");
  const std::string four = run("4", &four_dictionaries, &four_destination);
  EXPECT_EQ(four, one);
  EXPECT_EQ(four_dictionaries, one_dictionaries);
  EXPECT_EQ(four_destination, one_destination);
}

// A second run into the same destination while the first one works is refused and leaves the
// first one's staging folder alone, which it would otherwise take for a leftover and remove.
TEST(KillTest, ASecondRunIntoTheSameDestinationIsRefusedWhileTheFirstWorks) {
  Drive unbroken(true);
  ASSERT_EQ(unbroken.Run().exit_status, 0);
  for (const char* point : {"before-copy", "before-move"}) {
    SCOPED_TRACE(point);
    Drive drive(true);
    const std::string destination_before = drive.Destination();
    testing::ProcessResult second;
    std::string staging_while_second_ran;
    Stopped first = RunUntil(drive.Args(), point, SIGINT, [&] {
      auto staging = [&] {
        return drive.root_.Has("c/OUT.ver4conv-staging")
                   ? TreeSnapshot(drive.root_.Native("c/OUT.ver4conv-staging"))
                   : "(removed)";
      };
      const std::string before = staging();
      second = drive.Run();
      staging_while_second_ran = before == staging() ? "kept" : "changed";
    });
    ASSERT_TRUE(first.paused) << first.err;
    EXPECT_EQ(second.exit_status, 1) << second.err;
    EXPECT_NE(second.err.find("この変換先には、ほかの変換が実行中です。"), std::string::npos)
        << second.err;
    EXPECT_EQ(staging_while_second_ran, "kept");
    EXPECT_EQ(first.exit_status, 130) << first.err;
    EXPECT_EQ(drive.Destination(), destination_before);
    // Once the first has ended, the destination is free again and nothing is left beside it.
    EXPECT_FALSE(drive.LeftBeside());
    testing::ProcessResult next = drive.Run();
    EXPECT_EQ(next.exit_status, 0) << next.err;
    EXPECT_EQ(drive.Destination(), unbroken.Destination());
    EXPECT_FALSE(drive.LeftBeside());
  }
}

// Side by side too, a batch's data set whose destination another run is converting into is
// refused, and the batch's other data sets go on.
TEST(KillTest, ABatchSideBySideRefusesADestinationThatAnotherRunUses) {
  Drive drive(false);
  namespace fs = std::filesystem;
  drive.root_.MakeFolder("c/TREE");
  for (const char* name : {"a", "b", "c"})
    fs::copy(drive.root_.Native("c/SITE"), drive.root_.Native(std::string("c/TREE/") + name),
             fs::copy_options::recursive);
  const std::string system = drive.root_.Native("system");
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(jobs);
    testing::ProcessResult batch;
    Stopped single = RunUntil(
        {"--system-folder", system, "--yes", drive.drive_.Names("C:\\SITE"),
         drive.drive_.Names("C:\\DEST\\b")},
        "before-copy", SIGINT, [&] {
          batch = testing::RunProcess(
              VER4CONV_CLI, {"batch", "--system-folder", system, "--yes", "--jobs", jobs,
                             drive.drive_.Names("C:\\TREE"), drive.drive_.Names("C:\\DEST")});
        });
    ASSERT_TRUE(single.paused) << single.err;
    EXPECT_EQ(batch.exit_status, 1) << batch.err;
    EXPECT_NE(batch.err.find(
                  "[2/3] b: 拒否\n    C:\\DEST\\b\\: この変換先には、ほかの変換が実行中です。"),
              std::string::npos)
        << batch.err;
    EXPECT_TRUE(drive.root_.Has("c/DEST/a/N1.txt"));
    EXPECT_TRUE(drive.root_.Has("c/DEST/c/N1.txt"));
    fs::remove_all(drive.root_.Native("c/DEST"));
  }
}

}  // namespace
}  // namespace ver4conv
