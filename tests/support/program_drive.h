// Drive C: for the programs a test starts: the names "C:\..." that a test gives them reach a
// folder of the test. On POSIX a link in the drive table of the system folder maps C: there. On
// Windows every drive is itself, so the names are rewritten to the folder's own Windows name.
#pragma once

#include <string>

namespace ver4conv::testing {

class ProgramDrive {
 public:
  // `system_folder` is the folder the programs are given as --system-folder.
  ProgramDrive(const std::string& native_folder, const std::string& system_folder);

  // `text` with each name on drive C: ("C:\SITE", also "c:\site") turned into one that reaches
  // the same place; texts on other drives stay as they are.
  std::string Names(const std::string& text) const;

 private:
  std::string upper_ = "C:\\";  // what "C:\" becomes
  std::string lower_ = "c:\\";  // what "c:\" becomes
};

}  // namespace ver4conv::testing
