/*
 * Forks a child whose standard streams are /dev/null and two temporary files, runs the program in
 * it, waits for its end, then reads the files back.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ver4conv::testing {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& working_folder) {
  char out_name[] = "/tmp/ver4conv-out-XXXXXX";
  char err_name[] = "/tmp/ver4conv-err-XXXXXX";
  int out_fd = mkstemp(out_name);
  int err_fd = mkstemp(err_name);
  ProcessResult result;
  pid_t pid = fork();
  if (pid == 0) {
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    // Status 126 tells a working folder that could not be entered from 127, a program that could
    // not be started.
    if (!working_folder.empty() && chdir(working_folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit leaves without flushing the stdio buffers copied from
    // the parent.
    _exit(127);
  }
  int status = 0;
  // Output goes to files, so the program can print any amount while the parent only waits; a full
  // pipe would block both.
  waitpid(pid, &status, 0);
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(out_fd);
  close(err_fd);
  result.out = ReadAll(out_name);
  result.err = ReadAll(err_name);
  // A crash must not read as a program that ended and said nothing.
  if (WIFSIGNALED(status))
    result.err += "RunProcess: ended by signal " + std::to_string(WTERMSIG(status));
  unlink(out_name);
  unlink(err_name);
  return result;
}

}  // namespace ver4conv::testing
