// What a POSIX user may not replace is known before a run moves its result: a file in a folder
// they may not write, and another's file in a folder with the sticky bit (such as /tmp). The
// superuser may replace anything, so a test run by it looks as an ordinary user, from a child
// process that has become "nobody".
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

constexpr uid_t kNobody = 65534;

// The answers of CheckPlaceForFile for `names`, one line each ("OK" or the error), as the user
// running the tests or, for the superuser, as nobody.
std::vector<std::string> CheckedAsAUser(FileSystem& fs, const std::vector<std::string>& names) {
  auto check = [&] {
    std::string lines;
    for (const std::string& name : names) {
      Status s = fs.CheckPlaceForFile(name);
      lines += (s.ok() ? std::string("OK") : s.ToString()) + "\n";
    }
    return lines;
  };
  std::string lines;
  if (geteuid() != 0) {
    lines = check();
  } else {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
      std::string out = check();
      _exit(write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 3);
    }
    close(fds[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
      lines.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> answers;
  for (size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
    answers.push_back(lines.substr(start, end - start));
  return answers;
}

TEST(FolderMovesPosixTest, WhatTheUserMayNotReplaceIsKnownBeforeTheMove) {
  testing::TestFolder folder;
  folder.Write("OWN/N1.txt", "old");
  folder.Write("LOCKED/N1.txt", "old");
  folder.Write("SHARED/N1.txt", "another's");
  ASSERT_EQ(chmod(folder.native().c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.Native("LOCKED").c_str(), 0555), 0);
  ASSERT_EQ(chmod(folder.Native("SHARED").c_str(), 01777), 0);
  ASSERT_EQ(chmod(folder.Native("SHARED/N1.txt").c_str(), 0666), 0);
  const bool as_nobody = geteuid() == 0;
  if (as_nobody) {
    // The user's own folder and file.
    ASSERT_EQ(chown(folder.Native("OWN").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(folder.Native("OWN/N1.txt").c_str(), kNobody, kNobody), 0);
  }
  const std::string add = Sjis(
      ": このファイルを置くフォルダに書き込む権限がありません。フォルダの権限を確かめてから、"
      "もう一度実行してください");
  std::vector<std::string> expected = {"OK", "OK", "C:\\LOCKED\\N1.txt" + add,
                                       "C:\\LOCKED\\N4.txt" + add, "OK"};
  std::vector<std::string> names = {"C:\\OWN\\N1.txt", "C:\\OWN\\N4.txt", "C:\\LOCKED\\N1.txt",
                                    "C:\\LOCKED\\N4.txt", "C:\\SHARED\\N4.txt"};
  // Only the superuser can give the test a file of another user.
  if (as_nobody) {
    names.push_back("C:\\SHARED\\N1.txt");
    expected.push_back(
        "C:\\SHARED\\N1.txt" +
        Sjis(": このファイルを置き換える権限がありません。ファイルとフォルダの権限を確かめるか、"
             "このファイルをほかへ移してから、もう一度実行してください"));
  }
  EXPECT_EQ(CheckedAsAUser(folder.fs(), names), expected);
}

}  // namespace
}  // namespace ver4conv
