// The one road of a conversion started from the command line, for one data set or for each of a
// batch in turn: the system folder and its settings, the names as typed, the checks made before
// anything is created, the preview's copies, the conversion and check of each data set, and what
// is said and written at the end. Each step that can end the command gives its exit status
// (app/cli/exit_code.h), kExitConverted to go on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/cli/console_ui.h"
#include "app/cli/data_set_outcome.h"
#include "app/cli/dry_run.h"
#include "app/cli/recording_ui.h"
#include "platform/file_system.h"
#include "platform/system_folder.h"

namespace ver4conv {

struct PipelineOptions {
  std::string system_folder;   // native; empty for the platform's
  std::optional<bool> answer;  // --yes / --no
  bool dry_run = false;        // --dry-run
  bool all_notices = false;    // --all-notices
};

// A conversion command as given: one data set, or (batch) the roots of two trees of them.
struct ConversionRequest {
  std::string source;       // as given (UTF-8); for batch the source root
  std::string destination;  // as given (UTF-8); for batch the destination root
  PipelineOptions options;
  std::string report;  // --report FILE as given; empty for none (batch: the default)
  int jobs = 1;        // --jobs N (batch)
};

class ConversionPipeline {
 public:
  explicit ConversionPipeline(const PipelineOptions& options);

  // `arg` as typed, in Windows form (Shift-JIS); false, having said why, when it has none.
  bool Name(const std::string& arg, std::string* name) const;
  // Reads the settings; refuses at once when either settings file or its folder is missing,
  // saying where they were looked for and how to make them.
  int StartUp();
  // The report `report` (Windows form) may be written: it is no folder, it lies in none of
  // `data_set_folders`, and its folder is there or is `destination` or above it, which the run
  // creates. Checked before anything is created.
  int CheckReportPlace(const std::string& report, const std::string& destination,
                       const std::vector<std::string>& data_set_folders);
  // Gets ready to convert into `destination_root` (Windows form): for a preview, the copies.
  // `single`: the boxes of the run are shown as it goes, and the folder question is the
  // command's own; a batch asks once for all its data sets before this.
  int Prepare(const std::string& destination_root, bool single);
  // What one data set's run talks through, and the start-up's state it changes: a batch that
  // runs data sets side by side gives each of its threads one of its own.
  struct Lane {
    std::unique_ptr<RecordingUserInterface> recording;
    AppState state;
  };
  // A lane like the pipeline's own, once Prepare has made that.
  std::unique_ptr<Lane> NewLane() const;

  // One data set; `destination` lies in the destination root (or is it).
  DataSetOutcome Convert(const std::string& source, const std::string& destination,
                         const std::string& relative_path);
  // The same on `lane`, through `fs` (the pipeline's own, or one over it), with the Ver4 files
  // converted on `conversion_threads` threads; `x1_ahead_of_turn` for a run beside others that
  // waits for its turn at the dictionaries (Platform).
  DataSetOutcome Convert(Lane& lane, FileSystem& fs, int conversion_threads, bool x1_ahead_of_turn,
                         const std::string& source, const std::string& destination,
                         const std::string& relative_path);
  // The additions, the notices and the summary; the report when `report` is not empty. The exit
  // status of the whole command: 3 when any data set failed, else 1 (5 after the answer No)
  // when any was refused, else 0.
  int Finish(const std::vector<DataSetOutcome>& outcomes, const std::string& report, bool summary);

  FileSystem& fs() { return *fs_; }
  const SystemFolder& system() const { return system_; }
  ConsoleUserInterface& console() { return console_; }
  // What each data set's run talks through, once Prepare has made it.
  RecordingUserInterface& recording() { return *lane_->recording; }
  bool dry_run() const { return options_.dry_run; }
  const std::string& old_pattern_folder() const { return state_.OldPatternFolder; }

 private:
  // For a preview: the refusal the run would give where the copy cannot show it (a destination
  // name the run refuses, the source itself, a folder inside it), or nothing.
  std::optional<DataSetOutcome> RefusedAsTheRunWould(RecordingUserInterface& ui,
                                                     const std::string& source,
                                                     const std::string& destination,
                                                     const std::string& relative_path);

  PipelineOptions options_;
  std::string cwd_;
  SystemFolder system_;
  std::unique_ptr<FileSystem> fs_;
  ConsoleUserInterface console_;
  AppState state_;  // the real start-up's
  DryRunFolder preview_;
  std::string destination_root_, run_destination_root_;
  std::string run_system_;  // the system folder the runs read: for a preview, the copy's
  std::optional<bool> run_answer_;
  RecordingUserInterface::Names run_names_;
  // Its state is the start-up's of the folders the run uses: for a preview, the copies'.
  std::unique_ptr<Lane> lane_;
};

}  // namespace ver4conv
