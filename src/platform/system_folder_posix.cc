#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/system_folder.h"

namespace ver4conv {

std::string DefaultNativeSystemFolder() {
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/ver4conv";
  const char* home = getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* pw = getpwuid(getuid());
    home = pw != nullptr ? pw->pw_dir : "/";
  }
  std::string base = home;
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  return (base == "/" ? "" : base) + "/.config/ver4conv";
}

}  // namespace ver4conv
