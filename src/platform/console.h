// The command line's terminal: its arguments, whether a stream is a terminal, and writing text
// (UTF-8) so that a person reads Japanese on it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ver4conv {

// The arguments after the program's name, in UTF-8. On Windows they are taken from the wide
// command line, not from `argv`, which holds only what the ANSI code page can spell.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// True when `stream` is an interactive terminal (a console on Windows; NUL is none).
bool IsTerminal(std::FILE* stream);

// Writes UTF-8 text to stdout or stderr: on a Windows console as characters, so that they show
// whatever the console's code page. Redirected to a file or a pipe on a Japanese Windows (the
// console's output code page, or without a console the ANSI code page, is 932), in Shift-JIS with
// CR LF, as the system's own tools write, so that `type`, `more`, `findstr` and a batch file's log
// read it; a character Shift-JIS lacks becomes "?". Elsewhere, and after
// WriteRedirectedTextAsUtf8(), as UTF-8 bytes with "\n" line ends.
void WriteText(std::FILE* stream, std::string_view utf8);

// Redirected text is written as UTF-8 from now on (the command line's --utf8).
void WriteRedirectedTextAsUtf8();

// MinGW's C++ library formats as C99 does (%zu), which its compiler checks only as gnu_printf.
#ifdef __MINGW32__
#define VER4CONV_PRINTF_FORMAT gnu_printf
#else
#define VER4CONV_PRINTF_FORMAT printf
#endif

// printf into WriteText.
[[gnu::format(VER4CONV_PRINTF_FORMAT, 2, 3)]] void Print(std::FILE* stream, const char* format,
                                                         ...);

}  // namespace ver4conv
