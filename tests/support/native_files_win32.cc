#include "platform/encoding.h"
#include "platform/win32_text.h"
#include "support/native_files.h"

namespace ver4conv::testing {

void MarkHidden(const std::string& native) {
  std::wstring wide;
  if (!win32::Utf8ToWide(native, &wide)) return;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesW(wide.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

// Not tried: an ordinary user may not, and Wine pretends to make one and makes nothing.
bool MakeSymlink(const std::string&, const std::string&) { return false; }
bool SymlinksAvailable() { return false; }
bool NamesAlikeButForCaseCanExist() { return false; }
bool NamesCanHoldABackslash() { return false; }
bool NativePathsHaveWindowsForm() { return true; }

namespace {

// Where the system has Japanese texts its own is shown, whose wording the tests cannot know;
// everywhere else, our own text.
std::string CauseOf(DWORD error, const char* own) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN),
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (buffer != nullptr) LocalFree(buffer);
  return n > 0 ? win32::ErrorText(error) : Sjis(own);
}

}  // namespace

std::string MissingFileCause() {
  return CauseOf(ERROR_FILE_NOT_FOUND, "ファイルまたはフォルダが見つかりません");
}
std::string MissingFolderCause() {
  return CauseOf(ERROR_PATH_NOT_FOUND, "指定されたパスが見つかりません");
}
// Windows opens no folder as a file, and says so as a refused access.
std::string FolderInTheWayCause() {
  return CauseOf(ERROR_ACCESS_DENIED, "アクセスが拒否されました");
}

}  // namespace ver4conv::testing
