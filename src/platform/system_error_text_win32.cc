#include "platform/system_error_text.h"

#include "platform/error_texts.h"
#include "platform/win32_text.h"

namespace ver4conv {

// The C library of Windows has no Japanese texts of its own.
std::string ErrnoText(int error_number) {
  std::string text = CommonErrnoCause(error_number);
  return text.empty() ? Cause(Errors().system_error, {std::to_string(error_number)}) : text;
}

std::string ErrorCodeText(const std::error_code& error) {
  if (error.category() == std::system_category())
    return win32::ErrorText(static_cast<DWORD>(error.value()));
  return ErrnoText(error.value());
}

}  // namespace ver4conv
