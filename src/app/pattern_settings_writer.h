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

// OK when a settings file can name `folder` (Windows form): start-up reads the setting up to the
// first ",", so a folder holding one would come back cut short. Otherwise an error naming it.
Status CheckSettingCanHold(const std::string& folder);

// Writes both files into `system_folder` (Windows form; of several folders, into the one that
// start-up reads each file from, else the first that exists): "[PATDAT]", the folder with
// its final "\", and whatever followed the second line of the file replaced, in Shift-JIS with
// CR LF. Both new texts are checked to give their folders back before either file is touched;
// each is replaced atomically and then read back as start-up reads it; on any failure the files
// are as they were, both of them. The folders are not checked to exist here; the error names
// the file or the folder that failed.
Status WritePatternSettings(FileSystem& fs, const std::string& system_folder,
                            const std::string& ver4_folder, const std::string& old_folder);

// The names of the two files.
inline constexpr const char* kVer4SettingsFile = "Patdat32.ini";
inline constexpr const char* kOldSettingsFile = "Patdat.ini";

}  // namespace ver4conv
