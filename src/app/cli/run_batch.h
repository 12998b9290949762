// "ver4conv batch": every data set under a folder tree (the request's source), converted into
// the same relative path under another (its destination), one after another in sorted order of
// the relative paths.
#pragma once

#include "app/cli/conversion_pipeline.h"

namespace ver4conv {

// The exit status: 0 when every data set was converted, 3 when any failed, 1 when any was
// refused (a folder whose name has no Shift-JIS form among them) and none failed
// (app/cli/exit_code.h for the rest).
int RunBatchFromCommandLine(const ConversionRequest& request);

}  // namespace ver4conv
