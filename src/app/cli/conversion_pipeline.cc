#include "app/cli/conversion_pipeline.h"

#include <cstdio>
#include <tuple>

#include "app/cli/batch_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/exit_code.h"
#include "app/cli/notice_summary.h"
#include "app/cli/report_place.h"
#include "app/cli/typed_name.h"
#include "app/messages.h"
#include "app/start_up.h"
#include "app/validate_folder_name.h"
#include "base/sjis.h"
#include "conversions/conversion_sequence.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/qpro.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

int Failed(const Status& s) {
  Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
  return kExitFailed;
}

// After the system's own message, or in place of it for Patdat.ini: where the settings file was
// looked for, and how to make the settings.
void ExplainMissingSettings(FileSystem& fs, const SystemFolder& system,
                            const std::string& requested_folder, const char* file) {
  const CliTexts& texts = Texts();
  if (system.windows_name.empty()) {
    Print(stderr, texts.settings_unnameable, system.native.c_str());
  } else if (std::vector<std::string> places = SettingsFolders(system.windows_name);
             places.size() > 1) {
    // Each file is looked up on its own: the one read, or every place it was looked for.
    std::string path = SettingsFilePath(fs, system.windows_name, file);
    if (fs.FileLength(path) >= 0) {
      Print(stderr, texts.settings_looked_in, DisplayText(path).c_str(), DisplayText(path).c_str());
    } else {
      Print(stderr, texts.settings_searched, file);
      for (const std::string& place : places)
        Print(stderr, texts.settings_place, DisplayText(place + "\\" + file).c_str());
    }
  } else {
    Print(stderr, texts.settings_looked_in, JoinNativePath(system.native, file).c_str(),
          DisplayText(system.windows_name + "\\" + file).c_str());
  }
  std::string command = "ver4conv setup --ver4-patterns DIR --old-patterns DIR";
  if (!requested_folder.empty()) command += " --system-folder " + requested_folder;
  Print(stderr, texts.settings_how_to, command.c_str());
}

// The folder a file name (Windows form) lies in, without its final "\"; empty for a bare name.
std::string FolderOf(const std::string& file) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < file.size(); i += sjis::CharLength(file, i))
    if (file[i] == '\\') last = i;
  return last == std::string::npos ? "" : file.substr(0, last);
}

}  // namespace

ConversionPipeline::ConversionPipeline(const PipelineOptions& options)
    : options_(options),
      cwd_(CurrentNativeFolder()),
      system_(SetUpSystemFolder(options.system_folder, cwd_)),
      console_(options.answer, stderr, stdin) {}

bool ConversionPipeline::Name(const std::string& arg, std::string* name) const {
  std::string error;
  if (TypedName(arg, cwd_, system_.drives, name, &error)) return true;
  Print(stderr, "ver4conv: %s\n", error.c_str());
  return false;
}

int ConversionPipeline::StartUp() {
  fs_ = NewNativeFileSystem(system_.drives);
  Platform platform{*fs_, console_, system_.windows_name};
  if (!ver4conv::StartUp(platform, state_)) {
    ExplainMissingSettings(*fs_, system_, options_.system_folder, "Patdat32.ini");
    return kExitNoSettings;
  }
  // Without the old release's pattern folder no soil text can be looked up: the run would copy
  // the whole data set and then fail at its first layer.
  if (state_.OldPatternFolder.empty()) {
    Print(stderr, "%s", Texts().no_old_pattern_setting);
    ExplainMissingSettings(*fs_, system_, options_.system_folder, "Patdat.ini");
    return kExitNoSettings;
  }
  // The setting is a prefix to which file names are appended. A hand-edited one that lacks its
  // final "\\" finds nothing ("C:\\OLDMAJIRI.TXT"): the user hears what to add before any work.
  for (auto [setting, file, probe] :
       {std::tuple{&state_.Ver4PatternFolder, "Patdat32.ini", "KISHITU.TXT"},
        {&state_.OldPatternFolder, "Patdat.ini", "MAJIRI.TXT"}}) {
    if (fs_->FileLength(*setting + probe) >= 0 ||
        fs_->FileLength(WithoutFinalBackslash(*setting) + "\\" + probe) < 0)
      continue;
    Print(stderr, Texts().setting_without_backslash, file, DisplayText(*setting).c_str(),
          DisplayText(*setting + "\\").c_str());
    return kExitNoSettings;
  }
  return kExitConverted;
}

int ConversionPipeline::CheckReportPlace(const std::string& report, const std::string& destination,
                                         const std::vector<std::string>& data_set_folders) {
  const CliTexts& texts = Texts();
  for (const std::string& folder : data_set_folders) {
    if (ReportLiesIn(report, WithoutFinalBackslash(folder))) {
      Print(stderr, texts.report_inside_data_set, DisplayText(report).c_str());
      return kExitUsage;
    }
  }
  const std::string folder = FolderOf(report);
  const std::string created = WithoutFinalBackslash(destination);
  const bool made_by_the_run =
      !folder.empty() && (ReportLiesIn(created, folder) || ReportLiesIn(created + "\\x", folder));
  if (fs_->IsFolder(report + "\\") || folder.empty() ||
      (!made_by_the_run && !fs_->IsFolder(folder + "\\"))) {
    Print(stderr, texts.report_place_missing, DisplayText(report).c_str(),
          DisplayText(folder.empty() ? report : folder).c_str());
    return kExitUsage;
  }
  return kExitConverted;
}

int ConversionPipeline::Prepare(const std::string& destination_root, bool single) {
  destination_root_ = run_destination_root_ = destination_root;
  std::string run_system = system_.windows_name;
  RecordingUserInterface::Names names;
  if (options_.dry_run) {
    Status s =
        preview_.Prepare(*fs_, system_.drives, state_, system_.windows_name, destination_root);
    if (!s.ok()) return Failed(s);
    // A final "\" stays, so that the preview refuses it as the run does.
    run_destination_root_ = preview_.destination() +
                            destination_root.substr(WithoutFinalBackslash(destination_root).size());
    run_system = preview_.system_folder();
    names = [this](const std::string& text) { return preview_.RealNames(text); };
  }
  // The preview creates only its copies: it answers the folder question as the run would be
  // answered when --yes or --no says how, and Yes otherwise, as the run needs it to go on.
  std::optional<bool> answer;
  if (!single) answer = true;
  if (single && options_.dry_run && !options_.answer) answer = true;
  run_system_ = run_system;
  run_answer_ = answer;
  run_names_ = std::move(names);
  lane_ = std::make_unique<Lane>();
  lane_->recording =
      std::make_unique<RecordingUserInterface>(single ? &console_ : nullptr, answer, run_names_);
  if (!options_.dry_run) {
    lane_->state = state_;
  } else {
    Platform platform{*fs_, *lane_->recording, run_system_};
    if (!ver4conv::StartUp(platform, lane_->state)) return kExitNoSettings;
  }
  return kExitConverted;
}

std::unique_ptr<ConversionPipeline::Lane> ConversionPipeline::NewLane() const {
  auto lane = std::make_unique<Lane>();
  // Only a single run talks to the console; the lanes are a batch's.
  lane->recording = std::make_unique<RecordingUserInterface>(nullptr, run_answer_, run_names_);
  lane->state = lane_->state;
  return lane;
}

std::optional<DataSetOutcome> ConversionPipeline::RefusedAsTheRunWould(
    RecordingUserInterface& ui, const std::string& source, const std::string& destination,
    const std::string& relative_path) {
  FileSystem& fs = *fs_;
  DataSetOutcome refused;
  refused.relative_path = relative_path;
  refused.result = DataSetResult::kRefused;
  auto refuse = [&](const std::string& title, const std::string& text) {
    ui.ShowMessage(MessageKind::kExclamation, title, text);
    ui.SetMessageLine("");
    refused.message = ui.TakeMessage();
    return refused;
  };
  // A source the run refuses, the copy refuses alike: the command itself says so.
  std::string validated_source = source, validated_destination = destination;
  RecordingUserInterface silent(nullptr, false);
  if (!ValidateFolderName(validated_source, fs, silent)) return std::nullopt;
  if (!ValidateFolderName(validated_destination, fs, ui))
    return refuse(validated_destination, messages::BadPath());
  // Only looks: an empty X1.txt must not be left behind in the source.
  if (FileSize(fs, validated_source + "X1.txt") < 1) return std::nullopt;
  if (fs.SameFile(validated_source, validated_destination))
    return refuse(validated_source, messages::SameFolder());
  if (ReportLiesIn(validated_destination, WithoutFinalBackslash(validated_source)))
    return refuse(validated_destination, messages::DestinationInsideSource());
  return std::nullopt;
}

DataSetOutcome ConversionPipeline::Convert(const std::string& source,
                                           const std::string& destination,
                                           const std::string& relative_path) {
  return Convert(*lane_, *fs_, DefaultConversionThreads(), false, source, destination,
                 relative_path);
}

DataSetOutcome ConversionPipeline::Convert(Lane& lane, FileSystem& fs, int conversion_threads,
                                           bool x1_ahead_of_turn, const std::string& source,
                                           const std::string& destination,
                                           const std::string& relative_path) {
  // The preview converts into a copy: the checks of the destination's name and of where it lies
  // against the source are made on the real name, as the run makes them.
  if (options_.dry_run) {
    std::optional<DataSetOutcome> refused =
        RefusedAsTheRunWould(*lane.recording, source, destination, relative_path);
    if (refused) return *refused;
  }
  const std::string run_destination =
      run_destination_root_ + destination.substr(destination_root_.size());
  Platform platform{fs, *lane.recording, run_system_};
  platform.conversion_threads = conversion_threads;
  platform.x1_ahead_of_turn = x1_ahead_of_turn;
  DataSetOutcome outcome =
      ConvertDataSet(platform, lane.state, *lane.recording, source, run_destination, relative_path);
  outcome.answered_no = console_.answered_no();
  return outcome;
}

int ConversionPipeline::Finish(const std::vector<DataSetOutcome>& outcomes,
                               const std::string& report, bool summary) {
  const CliTexts& texts = Texts();
  if (outcomes.size() == 1 && !summary) {
    const DataSetOutcome& outcome = outcomes[0];
    if (!outcome.added.empty()) {
      Print(stdout, "%s", options_.dry_run ? texts.would_add_entries : texts.added_entries);
      for (const AddedEntry& entry : outcome.added) {
        Print(stdout, texts.added_entry, entry.dictionary.c_str(), entry.code.c_str(),
              DisplayText(entry.term).c_str());
      }
    }
    PrintNotices(stderr, outcome.notices, options_.all_notices);
    if (outcome.checked && !outcome.check.passed())
      Print(stderr, "ver4conv: %s\n", CheckText(outcome).c_str());
  }
  if (summary || options_.dry_run || !report.empty())
    PrintSummary(stdout, outcomes, options_.dry_run);
  // A folder the run was to create is not there after the answer No, a refusal or a failure
  // before it: none is made for the report alone, against that answer. The user is told.
  const bool report_place = !report.empty() && fs_->IsFolder(FolderOf(report) + "\\");
  if (!report.empty() && !report_place)
    Print(stderr, texts.report_folder_not_made, DisplayText(report).c_str(),
          DisplayText(FolderOf(report)).c_str());
  if (report_place) {
    Status s = WriteReport(*fs_, report, outcomes);
    if (!s.ok()) return Failed(s);
    Print(stdout, texts.report_written, DisplayText(report).c_str(),
          DisplayText(ReportDetailName(report)).c_str());
  }
  int status = kExitConverted;
  for (const DataSetOutcome& o : outcomes) {
    if (o.result == DataSetResult::kFailed) status = kExitFailed;
    if (o.result == DataSetResult::kRefused && status == kExitConverted)
      status = o.answered_no ? kExitAnsweredNo : kExitRefused;
  }
  // Ctrl-C ends the whole run, whatever the data sets before it gave.
  for (const DataSetOutcome& o : outcomes)
    if (o.result == DataSetResult::kInterrupted) status = kExitInterrupted;
  return status;
}

}  // namespace ver4conv
