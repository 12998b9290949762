// The folder names given on the command line, turned into what a user would have typed into the
// window's text boxes.
#pragma once

#include <string>

#include "platform/drive_table.h"

namespace ver4conv {

// `arg` (UTF-8) in Windows form, Shift-JIS: a name whose second character is ":" is already in
// Windows form, and a blank name stays as it is (validation refuses it); any other name is a
// native path, made absolute against `current_folder` and named through the drive table
// ("/home/a/site1" becomes "Z:\home\a\site1"). Final "/"s of a native path are dropped, as shell
// completion adds them to folder names ("site1/" is "site1").
// False when the name cannot be given in Windows form; `*error` is then the message (UTF-8),
// naming `arg` as typed.
bool TypedName(const std::string& arg, const std::string& current_folder, const DriveTable& drives,
               std::string* name, std::string* error);

// A Windows-form Shift-JIS folder name without its final "\"s (a "\" that ends a two-byte
// character such as 表 is no separator and stays).
std::string WithoutFinalBackslash(const std::string& folder);

// The drive letter (upper case) of a Windows-form Shift-JIS name whose drive is not in `drives`,
// or 0: the name is then refused as a bad path, and the user should hear which letter is missing.
char UnmappedDriveLetter(const std::string& windows_name, const DriveTable& drives);

}  // namespace ver4conv
