/*
 * Settles the settings folder as an absolute path, loads the drive table from it, then asks that
 * same table for the folder's Windows name. The order matters, since the name can come only from a
 * table already loaded. A name that cannot be used is left empty and the rest is still returned.
 */
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/encoding.h"
#include "platform/system_folder.h"

namespace ver4conv {

std::string DefaultNativeSystemFolder() {
  const char* config = getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over, and the home folder decides.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/ver4conv";
  const char* home = getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* pw = getpwuid(getuid());
    home = pw != nullptr ? pw->pw_dir : "/";
  }
  std::string base = home;
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  // A home of "/" becomes "" here, giving "/.config/ver4conv" without a doubled slash.
  return (base == "/" ? "" : base) + "/.config/ver4conv";
}

SystemFolder SetUpSystemFolder(const std::string& requested, const std::string& current) {
  SystemFolder folder;
  folder.native = requested.empty()     ? DefaultNativeSystemFolder()
                  : requested[0] == '/' ? requested
                                        : current + "/" + requested;
  while (folder.native.size() > 1 && folder.native.back() == '/') folder.native.pop_back();
  folder.drives = DriveTable::Load(folder.native);
  if (std::optional<std::string> name = folder.drives.ToWindowsName(folder.native)) {
    // A "|" would read as two folders; no Windows name holds one.
    if (!Utf8ToSjis(*name, &folder.windows_name).ok() ||
        folder.windows_name.find(kSettingsFolderSeparator) != std::string::npos)
      folder.windows_name.clear();
  }
  return folder;
}

}  // namespace ver4conv
