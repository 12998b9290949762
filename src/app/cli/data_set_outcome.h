// One data set converted as the command line converts it, counted and checked.
#pragma once

#include <string>

#include "app/execute_command.h"
#include "app/report/data_set_outcome.h"
#include "platform/platform.h"

namespace ver4conv {

class RecordingUserInterface;

// Converts `source` into `destination` (Windows-form names as typed into the window) and, when
// that succeeded, checks the written files against the dictionaries of `state`; a failed check
// fails the data set. `ui` is the one `platform` talks through.
DataSetOutcome ConvertDataSet(Platform& platform, AppState& state, RecordingUserInterface& ui,
                              const std::string& source, const std::string& destination,
                              const std::string& relative_path);

}  // namespace ver4conv
