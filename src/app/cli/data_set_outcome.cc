/*
 * Runs one checked conversion and turns its result, together with the message and notices the run
 * left in the recording interface, into one DataSetOutcome.
 */
#include "app/cli/data_set_outcome.h"

#include "app/cli/recording_ui.h"
#include "app/report/checked_run.h"

namespace ver4conv {

DataSetOutcome ConvertDataSet(Platform& platform, AppState& state, RecordingUserInterface& ui,
                              const std::string& source, const std::string& destination,
                              const std::string& relative_path) {
  DataSetOutcome outcome;
  outcome.relative_path = relative_path;
  ExecuteCommand command(platform, state);
  ExecuteResult result =
      RunCheckedConversion(platform, state, command, source, destination, &outcome);
  // Taken before the switch, so that a refused, failed or interrupted data set carries its message
  // and notices too, not just a converted one.
  outcome.message = ui.TakeMessage();
  outcome.notices = ui.TakeNotices();
  switch (result) {
    case ExecuteResult::kSuccess:
      outcome.result = DataSetResult::kConverted;
      break;
    case ExecuteResult::kRefused:
    // Busy is counted as refused, so the caller sees four results where the command has five.
    case ExecuteResult::kBusy:
      outcome.result = DataSetResult::kRefused;
      return outcome;
    case ExecuteResult::kFailed:
      outcome.result = DataSetResult::kFailed;
      return outcome;
    case ExecuteResult::kInterrupted:
      outcome.result = DataSetResult::kInterrupted;
      return outcome;
  }
  return outcome;
}

}  // namespace ver4conv
