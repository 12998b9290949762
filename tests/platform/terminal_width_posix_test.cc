#include "platform/terminal_width.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

namespace ver4conv {
namespace {

// The progress bar is fitted to what the terminal says; a file or pipe has 80 columns.
TEST(TerminalWidthTest, ColumnsOfTheTerminalAndEightyForAFile) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 43;
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
  std::FILE* terminal = std::fopen(ptsname(master), "w");
  ASSERT_NE(terminal, nullptr);
  EXPECT_EQ(TerminalColumns(terminal), 43);
  std::fclose(terminal);
  close(master);

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(TerminalColumns(file), 80);
  std::fclose(file);
}

}  // namespace
}  // namespace ver4conv
