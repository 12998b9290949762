// The window program's command line.
#include "app/form/gui_arguments.h"

#include <gtest/gtest.h>

namespace ver4conv {
namespace {

TEST(GuiArgumentsTest, ReadsEachForm) {
  struct Case {
    std::vector<std::string> args;
    std::string system_folder;
    bool help;
    // Only the presence of an error text is compared, so its wording may change freely.
    bool error;
  };
  // "--system-folder=" is accepted and leaves the folder empty, just as no arguments do, while a
  // bare "--system-folder" with nothing after it is an error.
  const Case cases[] = {
      {{}, "", false, false},
      {{"--help"}, "", true, false},
      {{"-h"}, "", true, false},
      {{"--system-folder", "/s"}, "/s", false, false},
      {{"--system-folder=/s d"}, "/s d", false, false},
      {{"--system-folder="}, "", false, false},
      {{"--system-folder"}, "", false, true},
      {{"--bogus"}, "", false, true},
      {{"/some/folder"}, "", false, true},
  };
  for (const Case& c : cases) {
    GuiArguments parsed = ParseGuiArguments(c.args);
    // The first row has no arguments, so args[0] can't be read for it.
    std::string line = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(parsed.system_folder, c.system_folder) << line;
    EXPECT_EQ(parsed.help, c.help) << line;
    EXPECT_EQ(!parsed.error.empty(), c.error) << line;
  }
}

TEST(GuiArgumentsTest, ScreenshotTakesItsValue) {
  // The option after "a.png" must still be parsed, so --screenshot may take just one argument.
  GuiArguments parsed = ParseGuiArguments({"--screenshot", "a.png", "--system-folder=/s"});
  EXPECT_EQ(parsed.screenshot, "a.png");
  EXPECT_EQ(parsed.system_folder, "/s");
}

}  // namespace
}  // namespace ver4conv
