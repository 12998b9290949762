#include "app/validate_folder_name.h"

#include "app/messages.h"
#include "base/sjis.h"
#include "base/trim.h"

namespace ver4conv {
namespace {

// The last character of the text (whole characters: the trail byte of 表 is no "\").
std::string_view LastChar(const std::string& text) {
  size_t count = sjis::CharCount(text);
  return count == 0 ? std::string_view() : sjis::CharSlice(text, count - 1, 1);
}

}  // namespace

bool ValidateFolderName(std::string& name, FileSystem& fs, UserInterface& ui) {
  name = TrimBlanks(name);
  // ":" is no trail byte, so a second byte ":" always follows a single-byte first character.
  if (name.size() < 2 || name[1] != ':') {
    ui.ShowMessage(MessageKind::kInformation, messages::ApplicationTitle(),
                   messages::BadDriveName());
    return false;
  }
  if (sjis::Contains(name, "*") || sjis::Contains(name, "?")) return false;
  if (sjis::CharCount(name) >= 3 && sjis::CharSlice(name, 2, 1) != "\\") name.insert(2, "\\");
  if (!fs.SetCurrentDrive(name[0])) return false;
  if (LastChar(name) != "\\") name += "\\";
  if (sjis::CharCount(name) == 3) return true;  // the root of a drive, "C:\"
  return !sjis::Contains(name, "\\\\");
}

}  // namespace ver4conv
