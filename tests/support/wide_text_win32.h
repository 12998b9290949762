// UTF-8 and the wide texts of the Windows API, for tests that call it directly.
#pragma once

#include <string>

#include "platform/win32_text.h"

namespace ver4conv::testing {

inline std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  win32::Utf8ToWide(utf8, &wide);
  return wide;
}

inline std::string Utf8FromWide(const std::wstring& wide) {
  std::string utf8;
  win32::WideToUtf8(wide, &utf8);
  return utf8;
}

}  // namespace ver4conv::testing
