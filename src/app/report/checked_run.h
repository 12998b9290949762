// One run of the Execute command as every front end starts it, so that the window's runs are
// checked and reported as the command line's are: the check after the conversion (every code
// known to the dictionaries, every old-release file with the lines the source's records give)
// fails the run before its result is moved into place, and each entry the run added is named
// with the X1.TXT record that brought it.
#pragma once

#include <string>

#include "app/execute_command.h"
#include "app/report/data_set_outcome.h"
#include "platform/platform.h"

namespace ver4conv {

// Runs `command` from `source` into `destination` (the names as typed) and fills in `outcome`:
// the records of the source, the lines written, the check, the additions and their records. Its
// result, message and notices are the caller's to fill. The command's hooks for the check, for
// X1's end and for the staging folder are this call's while it runs, and are cleared when it
// returns.
ExecuteResult RunCheckedConversion(Platform& platform, const AppState& state,
                                   ExecuteCommand& command, const std::string& source,
                                   const std::string& destination, DataSetOutcome* outcome);

}  // namespace ver4conv
