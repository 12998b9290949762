/*
 * Formats printf arguments into a string sized by a measuring pass, then hands it to WriteText.
 */
#include <cstdarg>

#include "platform/console.h"

namespace ver4conv {

void Print(std::FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring uses up args, so the writing pass needs its own copy.
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? n : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  WriteText(stream, text);
}

}  // namespace ver4conv
