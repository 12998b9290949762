// The command line whose memory runs out, as a process under a limit of its address space: it
// says so in Japanese and ends with 3, never with the C++ library's English and 134. In a run, it
// lists what it had added to the dictionaries, as after any other failure.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/program_drive.h"
#include "support/test_folder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VER4CONV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VER4CONV_ADDRESS_SANITIZER 1
#endif

namespace ver4conv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Far more than the bundled example needs (it converts under 60 MB), far less than a file that
// is read whole at a size of 256 MB.
constexpr rlim_t kAddressSpace = 160u << 20;
constexpr uintmax_t kHugeFile = 256u << 20;

struct Result {
  int exit_status = -1;
  std::string out, err;
};

Result RunLimited(testing::TestFolder& root, const std::vector<std::string>& args) {
  const std::string out = root.Native("out.txt"), err = root.Native("err.txt");
  const std::string program = VER4CONV_CLI;
  pid_t pid = fork();
  if (pid == 0) {
    rlimit limit{kAddressSpace, kAddressSpace};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    if (!freopen("/dev/null", "r", stdin) || !freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr))
      _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(out),
          ReadAll(err)};
}

TEST(OutOfMemoryCommandLineTest, SaysSoInJapaneseAndEndsWithThree) {
#ifdef VER4CONV_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a limit";
#endif
  struct Case {
    const char* huge;  // a sparse file: it costs no disk, but reading it whole takes its size
    const char* said;
    bool lists_additions;
  } cases[] = {
      // Read by X6, after X1 has written its additions.
      {"c/PATTERNS/OLD/L9.txt", "X6.TXT: メモリが足りないため、変換を続けられません。", true},
      // Read at start-up, before any run.
      {"c/PATTERNS/VER4/KISHITU.TXT", "ver4conv: メモリが足りないため、終了します。", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.huge);
    testing::TestFolder root;
    for (auto [from, to] : {std::pair{"site", "c/SITE"},
                            {"patterns/ver4", "c/PATTERNS/VER4"},
                            {"patterns/old", "c/PATTERNS/OLD"}}) {
      fs::create_directories(root.Native(to));
      fs::copy(std::string(VER4CONV_EXAMPLES) + "/" + from, root.Native(to));
    }
    root.Write("system/Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
    root.Write("system/Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
    testing::ProgramDrive drive(root.Native("c"), root.Native("system"));
    fs::resize_file(root.Native(c.huge), kHugeFile);
    Result r = RunLimited(root, {"--system-folder", root.Native("system"), "--yes",
                                 drive.Names("C:\\SITE"), drive.Names("C:\\OUT")});
    EXPECT_EQ(r.exit_status, 3) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("旧Ver の辞書に追加した項目:") != std::string::npos, c.lists_additions)
        << r.out;
  }
}

}  // namespace
}  // namespace ver4conv
