// Where the settings are looked for on Windows: where the old 32-bit release sees its system
// folder, the user's VirtualStore first.
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/system_folder.h"
#include "platform/win32_text.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

std::string Utf8(const std::wstring& wide) {
  std::string utf8;
  win32::WideToUtf8(wide, &utf8);
  return utf8;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  win32::Utf8ToWide(utf8, &wide);
  return wide;
}

std::string Wow64Folder() {
  wchar_t folder[MAX_PATH + 1];
  UINT n = GetSystemWow64DirectoryW(folder, MAX_PATH + 1);
  if (n == 0) n = GetSystemDirectoryW(folder, MAX_PATH + 1);
  return Utf8(std::wstring(folder, n));
}

// LOCALAPPDATA pointed at a test folder for the life of the object.
class FakeLocalAppData {
 public:
  explicit FakeLocalAppData(const std::string& folder) {
    wchar_t old[32768];
    DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", old, 32768);
    had_ = n > 0;
    old_.assign(old, n);
    SetEnvironmentVariableW(L"LOCALAPPDATA", Wide(folder).c_str());
  }
  ~FakeLocalAppData() { SetEnvironmentVariableW(L"LOCALAPPDATA", had_ ? old_.c_str() : nullptr); }

 private:
  bool had_;
  std::wstring old_;
};

bool HoldsSettings(const std::string& folder) {
  for (const char* file : {"\\Patdat32.ini", "\\Patdat.ini"})
    if (GetFileAttributesW(Wide(folder + file).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  return false;
}

TEST(SystemFolderWin32Test, VirtualStoreComesFirstWhenItHoldsTheSettings) {
  testing::TestFolder folder;
  FakeLocalAppData local(folder.native());
  std::string wow64 = Wow64Folder();
  // Without settings anywhere, the redirected system folder of a 32-bit program (a machine
  // with the old release set up has them there already).
  if (!HoldsSettings(wow64)) {
    EXPECT_EQ(DefaultNativeSystemFolder(), wow64);
  }
  std::string store = "VirtualStore" + wow64.substr(2);  // "C:\Windows\SysWOW64" without "C:"
  for (const char* file : {"Patdat32.ini", "Patdat.ini"}) {
    folder.Write(store + "\\" + file, "[PATDAT]\r\n");
    EXPECT_EQ(DefaultNativeSystemFolder(), folder.Native(store)) << file;
    folder.Remove(store + "\\" + file);
  }
}

TEST(SystemFolderWin32Test, NamedFolderOverridesAndRelativeNamesJoinWithBackslash) {
  testing::TestFolder folder;
  SystemFolder named = SetUpSystemFolder("設定", folder.native());
  EXPECT_EQ(named.native, folder.native() + "\\設定");
  EXPECT_EQ(named.windows_name.substr(1), Sjis(folder.native().substr(1) + "\\設定"));
  EXPECT_EQ(SetUpSystemFolder(folder.Native("s/"), "Z:\\elsewhere").native, folder.Native("s"));
}

}  // namespace
}  // namespace ver4conv
