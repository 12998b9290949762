#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "support/native_files.h"

namespace ver4conv::testing {

void MarkHidden(const std::string&) {}

bool MakeSymlink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool SymlinksAvailable() { return true; }
bool NamesAlikeButForCaseCanExist() { return true; }
bool NamesCanHoldABackslash() { return true; }

std::string MissingFileCause() { return strerror(ENOENT); }
std::string MissingFolderCause() { return strerror(ENOENT); }
std::string FolderInTheWayCause() { return strerror(EISDIR); }

}  // namespace ver4conv::testing
