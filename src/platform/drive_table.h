// The drives of the system and where their Windows-form names lead in the native file system.
// On Windows every drive is itself; on POSIX, Z: is "/" and every entry "x:" of the folder
// "drives" in the system folder (a link or a folder, as Wine's dosdevices) maps its letter to
// its target. A letter without a mapping is a drive that is not ready.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ver4conv {

class DriveTable {
 public:
  // Z: alone.
  DriveTable();
  // Z: plus the letters of `native_system_folder`/drives (an entry there may also replace Z:).
  static DriveTable Load(const std::string& native_system_folder);

  // Maps `letter` (either case) to `native_root`, replacing a mapping it had.
  void Map(char letter, const std::string& native_root);

  // The native folder of a drive, or nothing when the letter is not mapped.
  std::optional<std::string> Root(char letter) const;
  // Upper-case letters in order.
  std::vector<char> Letters() const;

  // What a drive list shows beside the letter, UTF-8: on Windows the volume's label (for a
  // network drive, the last folder name of its share), on POSIX the last folder name of where a
  // mapped drive leads (the target of a link, not the entry "x:" of the drives folder). Empty
  // when there is none: Z: as "/", a name that only repeats the letter, a drive without a label
  // or not ready. Asking never raises a system box for an empty card or disc drive.
  std::string DisplayName(char letter) const;

  // The Windows form (UTF-8) of an absolute native path: the drive whose root is the longest
  // prefix of the path, a colon, and the rest with "\" between its names. Nothing when no drive
  // holds it.
  std::optional<std::string> ToWindowsName(const std::string& native_absolute) const;

 private:
  // The last folder name of `path` ("/" and "\" both separate), or empty when it is a root or
  // only names the drive `letter` itself ("e:").
  static std::string LastFolderName(const std::string& path, char letter);

  std::map<char, std::string> roots_;  // upper-case letter -> native root
};

}  // namespace ver4conv
