#include "app/cli/run_conversion.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

#include "app/cli/console_ui.h"
#include "app/cli/typed_name.h"
#include "app/execute_command.h"
#include "app/start_up.h"
#include "platform/drive_table.h"
#include "platform/encoding.h"
#include "platform/posix_file_system.h"
#include "platform/system_folder.h"

namespace ver4conv {
namespace {

std::string CurrentNativeFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

}  // namespace

int RunConversionFromCommandLine(const ConversionRequest& request) {
  std::string cwd = CurrentNativeFolder();
  std::string native_system = request.system_folder.empty()     ? DefaultNativeSystemFolder()
                              : request.system_folder[0] == '/' ? request.system_folder
                                                                : cwd + "/" + request.system_folder;
  while (native_system.size() > 1 && native_system.back() == '/') native_system.pop_back();
  DriveTable drives = DriveTable::Load(native_system);

  std::string source, destination;
  for (auto [arg, name] :
       {std::pair{&request.source, &source}, {&request.destination, &destination}}) {
    Status s = TypedName(*arg, cwd, drives, name);
    if (!s.ok()) {
      std::fprintf(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return 2;
    }
  }

  // A system folder that the drive table cannot name leaves the settings unreadable, which
  // start-up reports as a missing setting.
  std::string system_folder;
  if (std::optional<std::string> windows = drives.ToWindowsName(native_system)) {
    if (!Utf8ToSjis(*windows, &system_folder).ok()) system_folder.clear();
  }

  std::unique_ptr<FileSystem> fs = NewPosixFileSystem(drives);
  ConsoleUserInterface ui(request.answer, stderr, stdin);
  Platform platform{*fs, ui, system_folder};
  AppState state;
  if (!StartUp(platform, state)) return 1;
  ExecuteCommand command(platform, state);
  ExecuteResult result = command.Run(source, destination);
  if (!command.added_entries().empty()) {
    std::printf("Added to the old release's dictionaries:\n");
    for (const AddedEntry& entry : command.added_entries()) {
      std::printf("  %-12s %s  %s\n", entry.dictionary.c_str(), entry.code.c_str(),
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
