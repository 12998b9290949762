// The two settings files in the system folder that name the pattern folders: Patdat32.ini the
// Ver4 release's, Patdat.ini the old release's. The first field of line 2 is the setting, a
// folder name with its final "\" to which file names are appended directly.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace ver4conv {

// Gives the setting, or the empty text when the file is missing, empty or has no second line
// (the folder is not set). A file that exists but cannot be read also gives the empty text, and
// the error says why, for the callers that must not take it for "not set". Read afresh at every
// call; a missing file is only looked for, never created. `system_folder` is the Windows-form
// system folder without its final "\".
Status ReadVer4PatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder);
Status ReadOldPatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder);

// The setting that a settings file holding `bytes` gives, as the two above read it: for checking
// a new file before it is written.
std::string PatternFolderSettingIn(std::string bytes);

}  // namespace ver4conv
