// Where the settings are looked for on Windows: where the old 32-bit release sees its system
// folder, the user's VirtualStore first.
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/system_folder.h"
#include "support/run_process.h"
#include "support/test_folder.h"
#include "support/wide_text_win32.h"

namespace ver4conv {
namespace {

using testing::Utf8FromWide;
using testing::Wide;

std::string Wow64Folder() {
  wchar_t folder[MAX_PATH + 1];
  UINT n = GetSystemWow64DirectoryW(folder, MAX_PATH + 1);
  if (n == 0) n = GetSystemDirectoryW(folder, MAX_PATH + 1);
  return Utf8FromWide(std::wstring(folder, n));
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

std::string SystemDirectory() {
  wchar_t folder[MAX_PATH + 1];
  UINT n = GetSystemDirectoryW(folder, MAX_PATH + 1);
  return Utf8FromWide(std::wstring(folder, n));
}

// Every folder the old release may read a file from is searched, each file on its own; setup
// --show says where each came from.
TEST(SystemFolderWin32Test, SettingsAreLookedUpFileByFileInEveryPlace) {
  testing::TestFolder folder;
  FakeLocalAppData local(folder.native());
  std::string wow64 = Wow64Folder(), system32 = SystemDirectory();
  std::string store = "VirtualStore" + wow64.substr(2);
  SystemFolder system = SetUpSystemFolder("", "C:\\");
  std::string expected = Sjis(folder.Native(store) + "|" + wow64);
  if (system32 != wow64) expected += "|" + Sjis(system32);
  EXPECT_EQ(system.windows_name, expected);
  if (HoldsSettings(wow64) || HoldsSettings(system32)) return;  // a machine set up for real

  folder.Write(store + "\\Patdat.ini", "[PATDAT]\r\nC:\\OLD\\\r\n");
  testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, {"setup", "--show"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  std::string places =
      "設定ファイルを探す場所 (ファイルごとに、先の場所にあるものを読みます):\n  " +
      folder.Native(store) + "\n  " + wow64 + "\n";
  EXPECT_EQ(r.out.substr(0, places.size()), places) << r.out;
  EXPECT_NE(
      r.out.find("Patdat32.ini (Ver4 のパターンフォルダ): 設定なし\n  どの場所にもありません\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Patdat.ini (旧Ver のパターンフォルダ): C:\\OLD\\\n  " +
                       folder.Native(store) + "\\Patdat.ini から読みました\n"),
            std::string::npos)
      << r.out;

  // Without Patdat32.ini anywhere, a run says every place it looked in.
  r = testing::RunProcess(VER4CONV_CLI, {"C:\\SITE", "C:\\OUT"});
  EXPECT_EQ(r.exit_status, 4);
  EXPECT_NE(r.err.find("Patdat32.ini は次の場所を順に探しましたが、ありませんでした:\n  " +
                       folder.Native(store) + "\\Patdat32.ini\n  " + wow64 + "\\Patdat32.ini\n"),
            std::string::npos)
      << r.err;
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
