// A preview: the whole conversion against copies in a temporary folder. The copy holds the plain
// files of the old pattern folder (its dictionaries and name lists), the destination as it
// stands, and a system folder whose settings name the real Ver4 pattern folder and the copied
// old one; nothing outside it changes. What the run says of the copies is said of the real
// folders, so that the preview reads as the run would.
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

  // `state` is the real start-up's, `real_system_folder` the folder it read the settings from;
  // `destination` the real destination in Windows form (it need not exist). Afterwards
  // system_folder() and destination() name the copies.
  Status Prepare(FileSystem& fs, const DriveTable& drives, const AppState& state,
                 const std::string& real_system_folder, const std::string& destination);

  // A Shift-JIS text of the run with the names of the copies put back to the real ones.
  std::string RealNames(const std::string& sjis) const;

  const std::string& system_folder() const { return system_folder_; }
  const std::string& destination() const { return destination_; }

 private:
  std::string native_;
  std::string system_folder_, destination_, old_setting_;
  std::string real_system_folder_, real_destination_, real_old_;
};

}  // namespace ver4conv
