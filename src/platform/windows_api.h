// <windows.h> for the platform's Windows files: without the min/max macros, and without the
// macros that would rename our own DeleteFile, CopyFile and ReplaceFile (every call here names
// the wide function, ...W, itself).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef DeleteFile
#undef CopyFile
#undef ReplaceFile
