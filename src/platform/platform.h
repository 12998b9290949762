// What the system is given of the machine it runs on: the file system, whoever faces the user,
// and the system folder that holds the settings files.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace ver4conv {

struct Platform {
  FileSystem& fs;
  UserInterface& ui;
  // The system folder in Windows form (Shift-JIS), without a final backslash.
  std::string system_folder;
};

}  // namespace ver4conv
