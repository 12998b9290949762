// Adding a term that the old release's dictionaries lack: it gets the next code of the range
// kept for added entries, and the dictionary is rewritten with the new line in its place.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace ver4conv {

enum class SoilDictionary { kMajiri, kShitu, kKishitu };

// "MAJIRI.TXT", "SHITU.TXT" or "KISHITU.TXT".
const char* DictionaryFileName(SoilDictionary dictionary);

// Adds `term` to the dictionary of `folder` (OldPatternFolder, with its final "\") and gives its
// code (3 digits, or 4 for KISHITU.TXT). The new line goes before the first line whose code is at
// or above the threshold (400, or 4000), with the code after the last one below it (at least
// 200, or 2000). The whole new copy is written to the ".TMP" file beside the dictionary and then
// renamed over it, so the dictionary is the old one or the new one, never a mix.
//
// Fails, leaving the dictionary as it was, when it is missing, when the copy cannot be written
// or renamed, or when the range for added entries is full: a code that already stands on a line
// is never written twice.
Status AddDictionaryEntry(FileSystem& fs, const std::string& folder, SoilDictionary dictionary,
                          const std::string& term, std::string* code);

}  // namespace ver4conv
