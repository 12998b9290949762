// The old release is a 32-bit program. On 64-bit Windows the system folder it asks for is
// redirected to SysWOW64, and a settings file it wrote there without administrator rights went
// to the user's VirtualStore instead. The settings are looked for where that program sees them.
#include "platform/windows_api.h"

#include <vector>

#include "platform/encoding.h"
#include "platform/system_folder.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"

namespace ver4conv {
namespace {

using FolderQuery = UINT(WINAPI*)(LPWSTR, UINT);

std::wstring AskFolder(FolderQuery query) {
  wchar_t buffer[MAX_PATH + 1];
  UINT n = query(buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

std::wstring Environment(const wchar_t* name) {
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return std::wstring();
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(name, value.data(), n);
  value.resize(n);
  return value;
}

bool HoldsSettings(const std::wstring& folder) {
  for (const wchar_t* file : {L"\\Patdat32.ini", L"\\Patdat.ini"}) {
    DWORD attributes = GetFileAttributesW(win32::LongPath(folder + file).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      return true;
  }
  return false;
}

// The folders a 32-bit program sees as its system folder, first the one that wins.
std::vector<std::wstring> Candidates() {
  std::wstring wow64 = AskFolder(GetSystemWow64DirectoryW);  // empty on 32-bit Windows
  std::wstring system = AskFolder(GetSystemDirectoryW);
  std::wstring redirected = wow64.empty() ? system : wow64;
  std::vector<std::wstring> folders;
  std::wstring local = Environment(L"LOCALAPPDATA");
  if (!local.empty() && redirected.size() > 2 && redirected[1] == L':')
    folders.push_back(local + L"\\VirtualStore" + redirected.substr(2));
  if (!wow64.empty()) folders.push_back(wow64);
  if (!system.empty()) folders.push_back(system);
  return folders;
}

std::string Utf8(const std::wstring& wide) {
  std::string utf8;
  return win32::WideToUtf8(wide, &utf8) ? utf8 : std::string();
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
         path.rfind("\\\\", 0) == 0;
}

}  // namespace

std::string DefaultNativeSystemFolder() {
  std::vector<std::wstring> folders = Candidates();
  for (const std::wstring& folder : folders)
    if (HoldsSettings(folder)) return Utf8(folder);
  // None holds them yet: the folder the old release's own set-up would have written to.
  std::wstring fallback = AskFolder(GetSystemWow64DirectoryW);
  if (fallback.empty()) fallback = AskFolder(GetSystemDirectoryW);
  return fallback.empty() ? "C:\\Windows\\System32" : Utf8(fallback);
}

SystemFolder SetUpSystemFolder(const std::string& requested, const std::string& current) {
  SystemFolder folder;
  std::string native = requested.empty()       ? DefaultNativeSystemFolder()
                       : IsAbsolute(requested) ? requested
                                               : current + "\\" + requested;
  std::wstring wide;
  if (win32::Utf8ToWide(native, &wide)) native = Utf8(win32::FullPath(wide));
  while (native.size() > 3 && (native.back() == '\\' || native.back() == '/')) native.pop_back();
  folder.native = native;
  folder.drives = DriveTable::Load(folder.native);
  // A folder named by the user is the only one; else every folder the old release may read a
  // settings file from, each file looked up on its own.
  std::vector<std::string> places;
  if (requested.empty()) {
    for (const std::wstring& candidate : Candidates()) places.push_back(Utf8(candidate));
  } else {
    places.push_back(folder.native);
  }
  for (const std::string& place : places) {
    std::optional<std::string> name = folder.drives.ToWindowsName(place);
    std::string sjis;
    if (!name || !Utf8ToSjis(*name, &sjis).ok()) continue;  // out of reach: not searched
    if (!folder.windows_name.empty()) folder.windows_name += kSettingsFolderSeparator;
    folder.windows_name += sjis;
  }
  return folder;
}

}  // namespace ver4conv
