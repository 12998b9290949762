// Writing the two settings files that name the pattern folders (Patdat32.ini for the Ver4
// folder, Patdat.ini for the old release's), for the command line's "setup" and the window's
// first-run dialog alike.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace ver4conv {

// `folder` (Windows form, Shift-JIS) with its final "\".
std::string WithFinalBackslash(const std::string& folder);

// The first of the old release's dictionaries (MAJIRI.TXT, SHITU.TXT, KISHITU.TXT) that
// `old_folder` (with its final "\") lacks, or nullptr when it holds all three: every run adds
// entries to them, so no run can work without them.
const char* MissingOldDictionary(FileSystem& fs, const std::string& old_folder);

// Writes both files into `system_folder` (Windows form; of several folders, into the one that
// start-up reads each file from, else the first that exists): "[PATDAT]", the folder with
// its final "\", and whatever followed the second line of the file replaced, in Shift-JIS with
// CR LF. Each is replaced atomically and then read back as start-up reads it. The folders are
// not checked here; the error names the file that failed.
Status WritePatternSettings(FileSystem& fs, const std::string& system_folder,
                            const std::string& ver4_folder, const std::string& old_folder);

// The names of the two files.
inline constexpr const char* kVer4SettingsFile = "Patdat32.ini";
inline constexpr const char* kOldSettingsFile = "Patdat.ini";

}  // namespace ver4conv
