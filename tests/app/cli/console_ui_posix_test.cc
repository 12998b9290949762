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

struct Asked {
  bool yes;
  std::string shown;  // what the question printed
};

// The answer typed at the terminal to the folder question.
Asked Answer(const std::string& keys) {
  Terminal terminal;
  std::FILE* err = std::tmpfile();
  ConsoleUserInterface ui(std::nullopt, err, terminal.in());
  terminal.Type(keys);
  bool yes = ui.AskYesNo("title", "create?");
  std::rewind(err);
  std::string shown;
  for (int c; (c = std::fgetc(err)) != EOF;) shown += static_cast<char>(c);
  std::fclose(err);
  EXPECT_EQ(ui.answered_no(), !yes);
  return {yes, shown};
}

TEST(ConsoleUserInterfaceTest, TypedAnswerToTheFolderQuestion) {
  const std::string prompt = "質問: title: create? [y/N] ";
  const std::string again =
      "y (はい) か n (いいえ) で答えてください。Enter だけなら「いいえ」です。 [y/N] ";
  struct Case {
    const char* keys;
    bool yes;
    int asked_again;
  } cases[] = {
      {"y\n", true, 0},
      {"Y\n", true, 0},
      {"yes\n", true, 0},
      {"YeS\n", true, 0},
      {"  yes \n", true, 0},
      {"はい\n", true, 0},
      {"n\n", false, 0},
      {"No\n", false, 0},
      {"NO\n", false, 0},
      {"いいえ\n", false, 0},
      // Enter alone is the default shown, No: a stray Enter creates nothing.
      {"\n", false, 0},
      // Anything else is asked again, until an answer comes.
      {"yess\ny\n", true, 1},
      {"ja\noui\nno\n", false, 2},
      {"1\n\n", false, 1},
      // The input ends without an answer: No.
      {"maybe\n\x04", false, 1},
  };
  for (const Case& c : cases) {
    Asked asked = Answer(c.keys);
    EXPECT_EQ(asked.yes, c.yes) << c.keys;
    std::string expected = prompt;
    for (int i = 0; i < c.asked_again; ++i) expected += again;
    EXPECT_EQ(asked.shown, expected) << c.keys;
  }
}

}  // namespace
}  // namespace ver4conv
