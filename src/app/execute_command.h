// One whole conversion, as the Execute button or the command line starts it. It talks to the
// user only through the UserInterface, so every front end runs the same command. Its steps, in
// order (RunChecked reads as this list):
//   1. check the two folder names and that the source holds Ver4 data;
//   2. create the missing folders above the destination after one question (the destination
//      itself comes from the move, step 7);
//   3. take over what an earlier run into the destination left beside it (staging_folder.h);
//   4. show the busy state, and copy the source folder's plain files that no conversion reads
//      into the staging folder;
//   5. convert the Ver4 files from the source into the staging folder: the title files, then
//      the sequence. Its X1 step takes the old pattern folder's lock, converts X1.TXT, checks
//      N1.txt and N1A.txt, writes the shared dictionaries if the lock is still this run's, and
//      lets go (ConvertX1). The Ver4 files left unconverted are copied then (ver4_files.h);
//   6. the check after the conversion, on the staging folder;
//   7. move the result into place, then the success message.
//
// The promise: the source folder is only read, and the destination holds what it held before or
// the whole checked result, whenever the run ends (a kill included). Any failure ends the run
// with an error box naming the file and the cause, never with the success message, and removes
// the staging folder. The shared dictionaries gain only the terms of outputs that passed X1's
// check, written under the lock and durable before any output reaches the destination; a run
// that fails or is stopped before that leaves every dictionary as it was.
//
// A stop the user asks for (platform/interrupt.h) is honoured between the copy and the
// conversion, between conversion steps, and before the move; never inside a dictionary write or
// the move. The run then removes the staging folder and ends with kInterrupted.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "conversions/conversion_context.h"
#include "platform/platform.h"
#include "soil/soil_description.h"

namespace ver4conv {

enum class ExecuteResult {
  kSuccess,
  kRefused,      // a check refused a name, or the folder question was answered No
  kFailed,       // the file system failed during the run
  kBusy,         // a run was already under way; nothing was done
  kInterrupted,  // stopped at the user's request; the destination is as before
};

class ExecuteCommand {
 public:
  ExecuteCommand(Platform& platform, AppState& state) : platform_(platform), state_(state) {}

  // `source_text` is what Text2 holds, `destination_text` what Text1 holds; neither is changed.
  ExecuteResult Run(const std::string& source_text, const std::string& destination_text);

  bool running() const { return running_; }
  // The window lists the entries added to the old release's dictionaries in the box of the
  // run's notices, so that one box tells all; the command line prints them itself.
  void set_added_entries_in_notice_box(bool in_box) { added_entries_in_notice_box_ = in_box; }
  // The window shows the additions and the notices in a dialog of its own once the run has
  // ended: the command then shows no box for them and keeps the notices for TakeNotices().
  void set_notices_kept(bool kept) { notices_kept_ = kept; }
  std::vector<std::string> TakeNotices() { return std::move(notices_); }
  // A check of the converted data set, run after the last conversion on the folder that holds
  // it (the staging folder, with its final "\"), before the move and the success message: its
  // failure fails the run, so that no run is reported as converted first.
  void set_after_conversion(std::function<Status(const std::string& folder)> check) {
    after_conversion_ = std::move(check);
  }
  // Told the folder that holds the run's outputs (with its final "\\") once X1's outputs there
  // and the dictionaries are written and the pattern folder's lock let go, on the thread that
  // converted X1, while the other conversions may still run: only N1.txt, N1A.txt and the
  // dictionaries may be read then. Not told when X1 failed.
  void set_after_x1(std::function<void(const std::string& folder)> look) {
    after_x1_ = std::move(look);
  }
  // Told the folder that holds the run's outputs (with its final "\\") and the Ver4 file's name
  // ("X4.TXT") of each conversion step that succeeded, on the thread that ran it, as soon as it
  // is done, while other steps may still run: only that step's outputs may be read then.
  void set_after_step(std::function<void(const std::string& folder, const char* ver4_name)> look) {
    after_step_ = std::move(look);
  }
  // Told the folder that holds the run's outputs (with its final "\\") just before they are
  // moved into place or, after a failure, removed: the last moment they can be read for a report.
  void set_before_leaving_staging(std::function<void(const std::string& folder)> look) {
    before_leaving_staging_ = std::move(look);
  }
  // The entries the last run added to the old release's dictionaries that now hold them. The
  // dictionaries are written once the soil codes are all known: a run that failed before added
  // none; one that failed while writing them reports those of the dictionaries it wrote.
  const std::vector<AddedEntry>& added_entries() const { return added_entries_; }
  // The records of each Ver4 file that the run's conversions read whole from the source, by the
  // conversions' name of it ("X1.TXT"); known from the end of the conversions on, for the check
  // after them. Empty before, and for a run that converted nothing.
  const std::map<std::string, int>& records_read() const { return records_read_; }
  // The name the last run was refused for, so that a window sends the user to its box; empty
  // when it was not refused for a name (a folder question answered No, a failure).
  std::optional<TextBox> refused_field() const { return refused_field_; }

 private:
  ExecuteResult RunChecked(const std::string& source_text, const std::string& destination_text);
  // The steps of a run. Those that may end it give the result to end it with.
  std::optional<ExecuteResult> CheckNames(const std::string& source_text,
                                          const std::string& destination_text, std::string* source,
                                          std::string* destination);
  std::optional<ExecuteResult> CreateDestination(const std::string& destination);
  void ShowBusy();
  Status CopySource(const std::string& source, const std::string& destination,
                    ConversionContext& ctx, std::unique_ptr<Ver4Files>* ver4_files);
  Status ConvertSource(const std::string& staging, ConversionContext& ctx);
  // After a failure or a stop: the staging folder goes, and the user is told what was left.
  ExecuteResult EndEarly(const Status& error, const std::string& destination,
                         const std::string& staging, const ConversionContext& ctx);
  void ReportSuccess(ConversionContext& ctx);
  // Refuses the run for the name in `field` (none when the name is not at fault), with the box
  // of the old release.
  ExecuteResult Refuse(std::optional<TextBox> field, MessageKind kind, const std::string& title,
                       const std::string& text);
  // Fails the run; the destination is let go of first.
  ExecuteResult Fail(const Status& error);
  void LetGoOfDestination();

  Platform& platform_;
  AppState& state_;
  bool running_ = false;
  bool added_entries_in_notice_box_ = false;
  bool notices_kept_ = false;
  std::vector<std::string> notices_;
  std::function<Status(const std::string& folder)> after_conversion_;
  std::function<void(const std::string& folder)> before_leaving_staging_;
  std::function<void(const std::string& folder)> after_x1_;
  std::function<void(const std::string& folder, const char* ver4_name)> after_step_;
  std::vector<AddedEntry> added_entries_;
  std::map<std::string, int> records_read_;
  std::optional<TextBox> refused_field_;
  // Held from before the leftovers beside the destination are taken over until the result is in
  // place or the staging folder gone, so that memory running out anywhere still removes the
  // staging folder before another run into the destination may begin.
  std::unique_ptr<FolderLock> destination_lock_;
  // The folder holding the destination, remembered while the run looks up the names in it
  // again and again: its own checks made back to back, and, from the lock on, the destination,
  // the staging and the moving folder, which no other run changes while this one holds the lock.
  std::unique_ptr<RememberedNames> beside_destination_;
  std::string staging_;  // the run's staging folder once made, until it is moved or removed
};

}  // namespace ver4conv
