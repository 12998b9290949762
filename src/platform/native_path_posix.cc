/*
 * Takes the current folder from getcwd, with "/" standing in when it fails, and tells and joins
 * paths by the single separator "/".
 */
#include <limits.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace ver4conv {

std::string CurrentNativeFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

bool IsAbsoluteNativePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string JoinNativePath(const std::string& folder, const std::string& leaf) {
  return folder.empty() || folder.back() == '/' ? folder + leaf : folder + "/" + leaf;
}

}  // namespace ver4conv
