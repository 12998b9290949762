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

// "\\server\share" of a network name "\\server\share\...", or empty for any other name. The
// system works on drive letters only; a person who pasted such a name needs to hear how to map it.
std::string NetworkShare(const std::string& name) {
  if (name.rfind("\\\\", 0) != 0) return "";
  size_t third = std::string::npos, pos = 2;
  for (; pos < name.size(); pos += sjis::CharLength(name, pos)) {
    if (name[pos] != '\\') continue;
    if (third != std::string::npos) break;
    third = pos;
  }
  bool named = third != std::string::npos && third > 2 && pos > third + 1;
  return named ? name.substr(0, pos) : "";
}

}  // namespace

bool ValidateFolderName(std::string& name, FileSystem& fs, UserInterface& ui) {
  name = TrimBlanks(name);
  // ":" is no trail byte, so a second byte ":" always follows a single-byte first character.
  if (name.size() < 2 || name[1] != ':') {
    std::string share = NetworkShare(name);
    ui.ShowMessage(MessageKind::kInformation, messages::ApplicationTitle(),
                   share.empty() ? messages::BadDriveName()
                                 : messages::BadDriveName() + "\n\n" +
                                       messages::NetworkFolderNeedsDrive(share));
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
