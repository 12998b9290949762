// The two settings files in the system folder that name the pattern folders: Patdat32.ini the
// Ver4 release's, Patdat.ini the old release's. The first field of line 2 is the setting, a
// folder name with its final "\" to which file names are appended directly.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/system_folder.h"

namespace ver4conv {

// The system folder may be several folders, joined by kSettingsFolderSeparator (no Windows name
// holds one), first the one that wins: on 64-bit Windows the old 32-bit release sees the user's
// VirtualStore over SysWOW64, and that over System32, each file on its own. `system_folder`
// below is that text, each folder in Windows form without its final "\".
std::vector<std::string> SettingsFolders(const std::string& system_folder);

// The Windows path of `file`: in the first folder that holds it; when none does, in the first
// that exists (where a new file is written), else in the first.
std::string SettingsFilePath(FileSystem& fs, const std::string& system_folder,
                             const std::string& file);

// Gives the setting, or the empty text when the file is missing, empty or has no second line
// (the folder is not set). A file that exists but cannot be read also gives the empty text, and
// the error says why, for the callers that must not take it for "not set". Read afresh at every
// call; a missing file is only looked for, never created.
Status ReadVer4PatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder);
Status ReadOldPatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder);

// The setting that a settings file holding `bytes` gives, as the two above read it: for checking
// a new file before it is written.
std::string PatternFolderSettingIn(std::string bytes);

}  // namespace ver4conv
