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

std::string MissingFileCause() { return win32::ErrorText(ERROR_FILE_NOT_FOUND); }
std::string MissingFolderCause() { return win32::ErrorText(ERROR_PATH_NOT_FOUND); }
// Windows opens no folder as a file, and says so as a refused access.
std::string FolderInTheWayCause() { return win32::ErrorText(ERROR_ACCESS_DENIED); }

}  // namespace ver4conv::testing
