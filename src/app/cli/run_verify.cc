#include "app/cli/run_verify.h"

#include <cstdio>
#include <memory>

#include "app/cli/batch_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/console_ui.h"
#include "app/cli/exit_code.h"
#include "app/cli/typed_name.h"
#include "app/data_set_check.h"
#include "app/start_up.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/system_folder.h"

namespace ver4conv {

int RunVerifyFromCommandLine(const std::string& folder_arg, const std::string& system_folder) {
  const CliTexts& texts = Texts();
  std::string cwd = CurrentNativeFolder();
  SystemFolder system = SetUpSystemFolder(system_folder, cwd);
  std::string folder, error;
  if (!TypedName(folder_arg, cwd, system.drives, &folder, &error)) {
    Print(stderr, "ver4conv: %s\n", error.c_str());
    return kExitRefused;
  }
  if (folder.empty() || folder.back() != '\\') folder += "\\";
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(system.drives);
  if (!fs->IsFolder(folder)) {
    Print(stderr, texts.batch_no_source, folder_arg.c_str());
    return kExitRefused;
  }
  ConsoleUserInterface ui(false, stderr, stdin);
  Platform platform{*fs, ui, system.windows_name};
  AppState state;
  if (!StartUp(platform, state) || state.OldPatternFolder.empty()) return kExitNoSettings;

  DataSetOutcome outcome;
  Status s = CheckConvertedDataSet(*fs, folder, state.OldPatternFolder, {}, &outcome.check);
  if (!s.ok()) {
    Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
    return kExitFailed;
  }
  outcome.checked = true;
  Print(stdout, "%s: %s\n", folder_arg.c_str(), CheckText(outcome).c_str());
  return outcome.check.passed() ? kExitConverted : kExitFailed;
}

}  // namespace ver4conv
