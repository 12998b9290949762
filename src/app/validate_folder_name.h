// Checks a folder name typed or picked as source or destination and brings an accepted name to
// one form: blanks removed at both ends, a "\" after the drive, and a final "\".
#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace ver4conv {

// True when the name is accepted. `name` is rewritten step by step, also when it is refused, so
// that the caller can title its own box with the form reached. Only a name without a drive
// letter gets a message of its own (the drive message); as a side effect, the drive of the name
// becomes the current drive.
bool ValidateFolderName(std::string& name, FileSystem& fs, UserInterface& ui);

}  // namespace ver4conv
