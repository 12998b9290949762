// The operating system's cause for a failure, as Shift-JIS: the system's own Japanese text where
// the machine has one, else our own short text for the common failures (error_texts.h), else the
// failure's number.
#pragma once

#include <string>
#include <system_error>

namespace ver4conv {

// For an errno value.
std::string ErrnoText(int error_number);
// For an error of the standard library's file functions (errno values, or on Windows the
// system's own codes).
std::string ErrorCodeText(const std::error_code& error);

}  // namespace ver4conv
