/*
 * Turns the folder's path into the two prefixes that Names() puts in: "D:/t/Run" gives "D:\t\Run\"
 * and "d:\t\run\".
 */
#include <algorithm>
#include <cctype>

#include "support/program_drive.h"

namespace ver4conv::testing {

ProgramDrive::ProgramDrive(const std::string& native_folder, const std::string&) {
  upper_ = native_folder;
  std::replace(upper_.begin(), upper_.end(), '/', '\\');
  if (upper_.back() != '\\') upper_ += '\\';
  lower_ = upper_;
  for (char& c : lower_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace ver4conv::testing
