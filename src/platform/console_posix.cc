/*
 * Hands arguments and text on byte for byte with no conversion, whether or not the stream is a
 * terminal.
 */
#include <unistd.h>

#include "platform/console.h"

namespace ver4conv {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // With argc 0 both ends are argv, so the list is empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)); }

void WriteText(std::FILE* stream, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

void WriteRedirectedTextAsUtf8() {}  // it always is

}  // namespace ver4conv
