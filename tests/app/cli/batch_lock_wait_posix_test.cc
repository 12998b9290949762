// A batch whose pattern folder another run holds says that it waits, as a single run does: a
// progress bar standing at 0/1 for minutes looks like a hang.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/encoding.h"
#include "support/program_drive.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(BatchLockWaitTest, ABatchThatWaitsForThePatternFolderSaysSo) {
  testing::TestFolder root;
  root.MakeFolder("c/PAT4");
  root.Write("system/Patdat32.ini", "[PATDAT]\r\nC:\\PAT4\\\r\n");
  root.Write("system/Patdat.ini", "[PATDAT]\r\nC:\\OLD\\\r\n");
  root.Write("c/OLD/MAJIRI.TXT", "");
  root.Write("c/OLD/SHITU.TXT", "");
  root.Write("c/OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
  root.Write("c/SRC/site/X1.TXT", "1,1.50,,sand\r\n");
  testing::ProgramDrive drive(root.Native("c"), root.Native("system"));

  // Another run: this process holds the old pattern folder (C: of the program is c/ here).
  std::unique_ptr<FolderLock> held;
  ASSERT_TRUE(root.fs()
                  .LockFolder(
                      "C:\\c\\OLD\\", [] {}, &held)
                  .ok());

  const std::string err_path = root.Native("err.txt");
  const std::string program = VER4CONV_CLI, system = root.Native("system");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int null_fd = open("/dev/null", O_RDWR);
    int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null_fd, 0);
    dup2(null_fd, 1);
    dup2(err_fd, 2);
    execl(program.c_str(), program.c_str(), "batch", "--system-folder", system.c_str(), "--yes",
          "C:\\SRC", "C:\\DST", nullptr);
    _exit(127);
  }
  // The wait is told while it lasts, before the lock is given up.
  const std::string waiting = "を使用中のため待機しています";
  bool told = false;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       !told && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    told = ReadAll(err_path).find(waiting) != std::string::npos;
  }
  held.reset();
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string err = ReadAll(err_path);
  EXPECT_TRUE(told) << err;
  EXPECT_NE(err.find(drive.Names("C:\\OLD") + waiting), std::string::npos) << err;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
}

}  // namespace
}  // namespace ver4conv
