// "ver4conv verify": the check of a data set converted earlier against the old release's
// dictionaries that the settings name.
#pragma once

#include <string>

namespace ver4conv {

// `folder` as given (UTF-8), `system_folder` native or empty. 0 when the check passed, 3 when it
// found a code missing from its dictionary or a count that differs, 1 when the folder is not
// there or is no converted data set (no N1.txt, Ver4 files left, a run's staging folder).
int RunVerifyFromCommandLine(const std::string& folder, const std::string& system_folder);

}  // namespace ver4conv
