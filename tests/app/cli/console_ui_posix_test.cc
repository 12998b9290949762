#include "app/cli/console_ui.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace ver4conv {
namespace {

// A pseudo-terminal standing in for the user's: what Type() sends arrives on in() as keys
// typed at a terminal do.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    in_ = std::fopen(ptsname(master_), "r");
    EXPECT_NE(in_, nullptr);
  }
  ~Terminal() {
    if (in_ != nullptr) std::fclose(in_);
    if (master_ >= 0) close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Type(const std::string& keys) {
    EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  std::FILE* in() const { return in_; }

 private:
  int master_ = -1;
  std::FILE* in_ = nullptr;
};

// The answer typed at the terminal to the folder question.
bool Answer(const std::string& keys) {
  Terminal terminal;
  std::FILE* err = std::tmpfile();
  ConsoleUserInterface ui(std::nullopt, err, terminal.in());
  terminal.Type(keys);
  bool yes = ui.AskYesNo("title", "create?");
  std::fclose(err);
  return yes;
}

TEST(ConsoleUserInterfaceTest, TypedAnswerToTheFolderQuestion) {
  struct Case {
    const char* keys;
    bool yes;
  } cases[] = {{"y\n", true},
               {"Y\n", true},
               {"n\n", false},
               {"N\n", false},
               // a stray Enter creates nothing
               {"\n", false}};
  for (const Case& c : cases) EXPECT_EQ(Answer(c.keys), c.yes) << c.keys;
}

}  // namespace
}  // namespace ver4conv
