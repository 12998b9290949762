// The window program's command line, run as a process: --help prints the usage and opens no
// window; without a display it says how to run instead of Qt's plugin message.
#include <gtest/gtest.h>

#include "support/run_process.h"

namespace ver4conv {
namespace {

using testing::RunProcess;

TEST(GuiCommandLineTest, HelpPrintsTheUsage) {
  // No display at all: --help must not need one.
  testing::ProcessResult run = RunProcess(
      "/usr/bin/env",
      {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", VER4CONV_GUI, "--help"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.out.find("使い方: ver4conv-gui"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("--system-folder"), std::string::npos);
}

TEST(GuiCommandLineTest, WithoutADisplayTheErrorSaysHowToRun) {
  testing::ProcessResult run =
      RunProcess("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                                  VER4CONV_GUI, "--system-folder=/nowhere"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ver4conv --help"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("plugin"), std::string::npos) << run.err;
}

TEST(GuiCommandLineTest, AnUnknownArgumentIsAUsageError) {
  testing::ProcessResult run = RunProcess(VER4CONV_GUI, {"--bogus"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.err.find("--bogus"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("使い方"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ver4conv
