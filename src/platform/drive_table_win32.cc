// On Windows every drive is itself: the table holds each letter that the system reports, mapped
// to its own root. Whether a drive is ready (a disc in it) is asked when it is used, not here.
#include "platform/windows_api.h"

#include <winnetwk.h>

#include <cctype>

#include "platform/drive_table.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"

namespace ver4conv {
namespace {

std::wstring WithoutFinalSeparator(std::wstring path) {
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

// The label of the volume at `root` ("D:\"), empty when it has none or is not ready. An empty
// card or disc drive answers at once, with no box asking for a disc.
std::string VolumeLabel(const std::wstring& root) {
  DWORD old_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
  wchar_t label[MAX_PATH + 1] = {};
  BOOL found = GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                     nullptr, 0);
  SetThreadErrorMode(old_mode, nullptr);
  return found ? win32::ShownUtf8(label) : "";
}

// The share a network drive is connected to ("\\server\share"), from the local table of
// connections: a server that does not answer is never waited for.
std::string NetworkShare(char letter) {
  wchar_t device[3] = {static_cast<wchar_t>(letter), L':', 0};
  wchar_t share[MAX_PATH + 1] = {};
  DWORD length = MAX_PATH + 1;
  if (WNetGetConnectionW(device, share, &length) != NO_ERROR) return "";
  return win32::ShownUtf8(share);
}

}  // namespace

DriveTable::DriveTable() {
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) roots_[static_cast<char>('A' + i)] = std::string(1, 'A' + i) + ":\\";
}

// The system folder holds no drive table on Windows.
DriveTable DriveTable::Load(const std::string&) { return DriveTable(); }

std::string DriveTable::DisplayName(char letter) const {
  std::optional<std::string> root = Root(letter);
  if (!root) return "";
  std::wstring own_root = {static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(letter))),
                           L':', L'\\'};
  std::wstring wide;
  // A letter mapped to a folder (as the tests map theirs) is named by that folder.
  if (!win32::Utf8ToWide(*root, &wide) || !win32::SameName(wide, own_root))
    return LastFolderName(*root, letter);
  switch (GetDriveTypeW(own_root.c_str())) {
    case DRIVE_NO_ROOT_DIR:
    case DRIVE_UNKNOWN:
      return "";
    case DRIVE_REMOTE:
      return LastFolderName(NetworkShare(letter), letter);
    default:
      return VolumeLabel(own_root);
  }
}

std::optional<std::string> DriveTable::ToWindowsName(const std::string& native_absolute) const {
  std::wstring wide;
  if (!win32::Utf8ToWide(native_absolute, &wide)) return std::nullopt;
  bool final_separator = !wide.empty() && (wide.back() == L'\\' || wide.back() == L'/');
  std::wstring path = WithoutFinalSeparator(win32::FullPath(wide));
  char best_letter = 0;
  size_t best_length = 0;
  for (const auto& [letter, root] : roots_) {
    std::wstring root_wide;
    if (!win32::Utf8ToWide(root, &root_wide)) continue;
    std::wstring real = WithoutFinalSeparator(win32::FullPath(root_wide));
    bool inside = path.size() >= real.size() &&
                  win32::SameName(path.substr(0, real.size()), real) &&
                  (path.size() == real.size() || path[real.size()] == L'\\');
    if (inside && (best_letter == 0 || real.size() > best_length)) {
      best_letter = letter;
      best_length = real.size();
    }
  }
  if (best_letter == 0) return std::nullopt;
  std::wstring rest = path.substr(best_length);
  if (!rest.empty() && rest[0] == L'\\') rest.erase(0, 1);
  std::string rest_utf8;
  if (!win32::WideToUtf8(rest, &rest_utf8)) return std::nullopt;
  std::string name = std::string(1, best_letter) + ":\\" + rest_utf8;
  if (final_separator && name.back() != '\\') name += '\\';
  return name;
}

}  // namespace ver4conv
