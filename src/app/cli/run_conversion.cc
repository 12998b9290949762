#include "app/cli/run_conversion.h"

#include <cstdio>

#include "app/cli/console_ui.h"
#include "app/cli/typed_name.h"
#include "app/execute_command.h"
#include "app/start_up.h"
#include "platform/console.h"
#include "platform/drive_table.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/system_folder.h"

namespace ver4conv {
int RunConversionFromCommandLine(const ConversionRequest& request) {
  std::string cwd = CurrentNativeFolder();
  SystemFolder system = SetUpSystemFolder(request.system_folder, cwd);
  const DriveTable& drives = system.drives;

  std::string source, destination;
  for (auto [arg, name] :
       {std::pair{&request.source, &source}, {&request.destination, &destination}}) {
    Status s = TypedName(*arg, cwd, drives, name);
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return 2;
    }
  }

  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  ConsoleUserInterface ui(request.answer, stderr, stdin);
  Platform platform{*fs, ui, system.windows_name};
  AppState state;
  if (!StartUp(platform, state)) return 1;
  ExecuteCommand command(platform, state);
  ExecuteResult result = command.Run(source, destination);
  if (!command.added_entries().empty()) {
    Print(stdout, "Added to the old release's dictionaries:\n");
    for (const AddedEntry& entry : command.added_entries()) {
      Print(stdout, "  %-12s %s  %s\n", entry.dictionary.c_str(), entry.code.c_str(),
            DisplayText(entry.term).c_str());
    }
  }
  switch (result) {
    case ExecuteResult::kSuccess:
      return 0;
    case ExecuteResult::kRefused:
    case ExecuteResult::kBusy:
      return 1;
    case ExecuteResult::kFailed:
      return 3;
  }
  return 3;
}

}  // namespace ver4conv
