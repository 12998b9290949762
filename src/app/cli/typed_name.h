// The folder names given on the command line, turned into what a user would have typed into the
// window's text boxes.
#pragma once

#include <string>

#include "platform/drive_table.h"
#include "base/status.h"

namespace ver4conv {

// `arg` (UTF-8) in Windows form, Shift-JIS: a name whose second character is ":" is already in
// Windows form, and a blank name stays as it is (validation refuses it); any other name is a
// native path, made absolute against `current_folder` and named through the drive table
// ("/home/a/site1" becomes "Z:\home\a\site1"). A final "/" stays a final "\".
Status TypedName(const std::string& arg, const std::string& current_folder,
                 const DriveTable& drives, std::string* name);

}  // namespace ver4conv
