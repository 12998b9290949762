// ver4conv: the command line front end. It runs the same start-up and the same Execute command
// as the window, with boxes and the message line on standard error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/demo.h"
#include "app/cli/run_conversion.h"
#include "platform/console.h"
#include "platform/system_folder.h"

namespace {

const char kUsage[] =
    "usage: ver4conv [--yes | --no] [--system-folder DIR] SOURCE DEST\n"
    "       ver4conv demo [DIR]\n"
    "       ver4conv --help | --version\n";

// Printed with the texts of the platform: how local paths are named, and where the settings are.
const char kHelp[] =
    "Converts a Ver4 boring-log data set (the folder SOURCE) into the layout of the old release,\n"
    "in the folder DEST. SOURCE is only read: its plain files are copied into DEST and converted\n"
    "there.\n"
    "\n"
    "Folder names are taken as typed into the window. A name such as C:\\DATA\\SITE1 is in\n"
    "Windows form; any other name is a local path, %s\n"
    "\n"
    "options:\n"
    "  --yes                 answer Yes when asked to create missing destination folders\n"
    "  --no                  answer No (also the answer when no terminal is there to ask)\n"
    "  --system-folder DIR   the folder holding Patdat32.ini and Patdat.ini (default:%s)\n"
    "  -h, --help            show this help\n"
    "  -V, --version         show the version\n"
    "\n"
    "demo [DIR]   converts the bundled example in DIR (default: a new temporary folder)\n"
    "\n"
    "exit status: 0 converted; 1 refused by a check or answered No; 2 wrong usage;\n"
    "             3 the conversion failed\n"
    "\n"
    "system folder when none is named: %s\n";

int UsageError(const char* message) {
  ver4conv::Print(stderr, "ver4conv: %s\n%sTry 'ver4conv --help' for more.\n", message, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = ver4conv::CommandLineArguments(argc, argv);
  if (!args.empty() && args[0] == "demo") {
    if (args.size() > 2) return UsageError("demo takes at most one folder");
    return ver4conv::RunDemo(args.size() == 2 ? args[1] : "");
  }
  ver4conv::ConversionRequest request;
  std::vector<std::string> names;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a.empty() || a[0] != '-' || a == "-") {
      names.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "-h" || a == "--help") {
      ver4conv::Print(stdout, "%s\n", kUsage);
      ver4conv::Print(stdout, kHelp, ver4conv::NativeNamesHelp(),
                      ver4conv::DefaultSystemFolderHelp(),
                      ver4conv::DefaultNativeSystemFolder().c_str());
      return 0;
    } else if (a == "-V" || a == "--version") {
      ver4conv::Print(stdout, "ver4conv %s\nsystem folder when none is named: %s\n",
                      VER4CONV_VERSION, ver4conv::DefaultNativeSystemFolder().c_str());
      return 0;
    } else if (a == "--yes" || a == "--no") {
      if (request.answer && *request.answer != (a == "--yes"))
        return UsageError("--yes and --no exclude each other");
      request.answer = a == "--yes";
    } else if (a == "--system-folder") {
      if (++i == args.size()) return UsageError("--system-folder needs a folder");
      request.system_folder = args[i];
    } else if (a.rfind("--system-folder=", 0) == 0) {
      request.system_folder = a.substr(std::strlen("--system-folder="));
    } else {
      return UsageError(("unknown option " + a).c_str());
    }
  }
  if (names.size() != 2) return UsageError("give a source and a destination folder");
  request.source = names[0];
  request.destination = names[1];
  return ver4conv::RunConversionFromCommandLine(request);
}
