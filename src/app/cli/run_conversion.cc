#include "app/cli/run_conversion.h"

#include <cstdio>

#include "app/cli/batch_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/console_ui.h"
#include "app/cli/data_set_outcome.h"
#include "app/cli/dry_run.h"
#include "app/cli/exit_code.h"
#include "app/cli/recording_ui.h"
#include "app/cli/report_place.h"
#include "app/cli/typed_name.h"
#include "app/execute_command.h"
#include "app/start_up.h"
#include "conversions/conversion_sequence.h"
#include "platform/console.h"
#include "platform/drive_table.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/system_folder.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

// After the system's own message: where the settings were looked for, and how to make them.
void ExplainMissingSettings(FileSystem& fs, const SystemFolder& system,
                            const std::string& requested_folder) {
  const CliTexts& texts = Texts();
  if (system.windows_name.empty()) {
    Print(stderr, texts.settings_unnameable, system.native.c_str());
  } else if (std::vector<std::string> places = SettingsFolders(system.windows_name);
             places.size() > 1) {
    // Each file is looked up on its own: the one read, or every place it was looked for.
    std::string path = SettingsFilePath(fs, system.windows_name, "Patdat32.ini");
    if (fs.FileLength(path) >= 0) {
      Print(stderr, texts.settings_looked_in, DisplayText(path).c_str(), DisplayText(path).c_str());
    } else {
      Print(stderr, texts.settings_searched, "Patdat32.ini");
      for (const std::string& place : places)
        Print(stderr, texts.settings_place, DisplayText(place + "\\Patdat32.ini").c_str());
    }
  } else {
    Print(stderr, texts.settings_looked_in, JoinNativePath(system.native, "Patdat32.ini").c_str(),
          DisplayText(system.windows_name + "\\Patdat32.ini").c_str());
  }
  std::string command = "ver4conv setup --ver4-patterns DIR --old-patterns DIR";
  if (!requested_folder.empty()) command += " --system-folder " + requested_folder;
  Print(stderr, texts.settings_how_to, command.c_str());
}

// After a refusal of a name on a drive that is not there: which letter, and how to map it.
void ExplainUnmappedDrives(const SystemFolder& system, const std::string& source,
                           const std::string& destination) {
  char reported = 0;
  for (const std::string* name : {&source, &destination}) {
    char letter = UnmappedDriveLetter(*name, system.drives);
    if (letter == 0 || letter == reported) continue;
    Print(stderr, PlatformSpecificTexts().drive_not_mapped, letter, system.native.c_str(),
          static_cast<char>(letter - 'A' + 'a'));
    reported = letter;
  }
}

}  // namespace

int RunConversionFromCommandLine(const ConversionRequest& request) {
  const CliTexts& texts = Texts();
  std::string cwd = CurrentNativeFolder();
  SystemFolder system = SetUpSystemFolder(request.system_folder, cwd);
  const DriveTable& drives = system.drives;

  std::string source, destination;
  for (auto [arg, name] :
       {std::pair{&request.source, &source}, {&request.destination, &destination}}) {
    std::string error;
    if (!TypedName(*arg, cwd, drives, name, &error)) {
      Print(stderr, "ver4conv: %s\n", error.c_str());
      return kExitRefused;
    }
  }

  std::string report;
  if (!request.report.empty()) {
    std::string error;
    if (!TypedName(request.report, cwd, drives, &report, &error)) {
      Print(stderr, "ver4conv: %s\n", error.c_str());
      return kExitRefused;
    }
    // Written after the run: inside the data set it would become one of its files.
    std::string folder = destination;
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (ReportLiesIn(report, folder)) {
      Print(stderr, texts.report_inside_data_set, DisplayText(report).c_str());
      return kExitUsage;
    }
  }

  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  ConsoleUserInterface ui(request.answer, stderr, stdin);
  Platform platform{*fs, ui, system.windows_name};
  AppState state;
  if (!StartUp(platform, state)) {
    ExplainMissingSettings(*fs, system, request.system_folder);
    return kExitNoSettings;
  }
  // A preview runs on copies; the folder question there concerns only the temporary folder.
  DryRunFolder preview;
  std::string run_system = system.windows_name, run_destination = destination;
  if (request.dry_run) {
    Status s = preview.Prepare(*fs, drives, state, destination);
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return kExitFailed;
    }
    run_system = preview.system_folder();
    run_destination = preview.destination();
  }
  RecordingUserInterface recording(&ui, request.dry_run ? std::optional<bool>(true) : std::nullopt);
  Platform run_platform{*fs, recording, run_system};
  run_platform.conversion_threads = DefaultConversionThreads();
  AppState run_state;
  if (request.dry_run && !StartUp(run_platform, run_state)) return kExitNoSettings;
  DataSetOutcome outcome = ConvertDataSet(run_platform, request.dry_run ? run_state : state,
                                          recording, source, run_destination, ".");
  if (!outcome.added.empty()) {
    Print(stdout, "%s", texts.added_entries);
    for (const AddedEntry& entry : outcome.added) {
      Print(stdout, texts.added_entry, entry.dictionary.c_str(), entry.code.c_str(),
            DisplayText(entry.term).c_str());
    }
  }
  if (outcome.checked && !outcome.check.passed())
    Print(stderr, "ver4conv: %s\n", CheckText(outcome).c_str());
  if (request.dry_run || !report.empty()) PrintSummary(stdout, {outcome}, request.dry_run);
  if (!report.empty()) {
    Status s = WriteReport(*fs, report, {outcome});
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return kExitFailed;
    }
    Print(stdout, texts.report_written, DisplayText(report).c_str());
  }
  switch (outcome.result) {
    case DataSetResult::kConverted:
      return kExitConverted;
    case DataSetResult::kRefused:
      if (ui.answered_no()) return kExitAnsweredNo;
      ExplainUnmappedDrives(system, source, destination);
      return kExitRefused;
    case DataSetResult::kFailed:
      return kExitFailed;
  }
  return kExitFailed;
}

}  // namespace ver4conv
