// How many columns the terminal a stream writes to has, so that a progress line can be fitted
// to it instead of wrapping into stale lines.
#pragma once

#include <cstdio>

namespace ver4conv {

// The columns of the terminal (or console window) behind `stream`; 80 when it is none or does
// not say.
int TerminalColumns(std::FILE* stream);

}  // namespace ver4conv
