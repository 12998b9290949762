// One conversion started from the command line: start-up, then the Execute command.
#pragma once

#include "app/cli/conversion_pipeline.h"

namespace ver4conv {

// The exit status (app/cli/exit_code.h).
int RunConversionFromCommandLine(const ConversionRequest& request);

}  // namespace ver4conv
