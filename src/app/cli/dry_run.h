// A preview: the whole conversion against copies in a temporary folder. The copy holds the three
// dictionaries of the old pattern folder, the destination as it stands, and a system folder whose
// settings name the real Ver4 pattern folder and the copied old one; nothing outside it changes.
#pragma once

#include <string>

#include "app/app_state.h"
#include "platform/drive_table.h"
#include "platform/file_system.h"

namespace ver4conv {

class DryRunFolder {
 public:
  // Removes the temporary folder with everything in it.
  ~DryRunFolder();

  // `state` is the real start-up's; `destination` the real destination in Windows form (it need
  // not exist). Afterwards system_folder() and destination() name the copies.
  Status Prepare(FileSystem& fs, const DriveTable& drives, const AppState& state,
                 const std::string& destination);

  const std::string& system_folder() const { return system_folder_; }
  const std::string& destination() const { return destination_; }

 private:
  std::string native_;
  std::string system_folder_, destination_;
};

}  // namespace ver4conv
