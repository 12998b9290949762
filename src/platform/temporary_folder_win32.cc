/*
 * Tries pseudo-random endings under the user's temporary folder until a folder can be created,
 * giving up after 1000 names.
 */
#include "platform/windows_api.h"

#include "platform/error_texts.h"
#include "platform/temporary_folder.h"
#include "platform/win32_text.h"

namespace ver4conv {

Status MakeTemporaryFolder(const std::string& prefix, std::string* native) {
  wchar_t base[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, base);
  // A result above MAX_PATH is the size needed, and the buffer then holds no path.
  if (n == 0 || n > MAX_PATH) return win32::Error(prefix, GetLastError());
  std::wstring wide_prefix;
  if (!win32::Utf8ToWide(prefix, &wide_prefix))
    return Status::Error(prefix, Cause(Errors().name_not_utf8));
  // A name not taken yet, created in one step: CreateDirectoryW fails when it exists.
  DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    seed = seed * 1103515245u + 12345u;
    wchar_t ending[16];
    // The low 24 bits make six hex digits: a seed of 0x12ABCDEF gives "ABCDEF".
    swprintf(ending, 16, L"%06lX", static_cast<unsigned long>(seed & 0xFFFFFF));
    std::wstring folder = std::wstring(base, n) + wide_prefix + ending;
    if (CreateDirectoryW(folder.c_str(), nullptr)) {
      if (!win32::WideToUtf8(folder, native))
        return Status::Error(prefix, Cause(Errors().name_not_utf16));
      return Status::Ok();
    }
    // Only a taken name is worth another try; other failures are reported at once.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return win32::Error(prefix, GetLastError());
  }
  return Status::Error(prefix, Cause(Errors().no_temporary_name));
}

}  // namespace ver4conv
