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
// The term is stored as SafeTerm gives it. A lone end-of-file mark (0x1A) after the last line stays
// the last byte of the file.
//
// Fails, leaving the dictionary as it was, when it is missing or cannot be read as entries, when
// the copy cannot be written or renamed, when the copy does not read back as exactly the old
// entries plus the new one, or when the range for added entries is full: a code that already
// stands on a line is never written twice.
// The term as a comma-separated line can hold it: "," becomes "，", a double quote "”", and CR,
// LF and every other control byte a blank, so that the entry can never shift the fields after it.
std::string SafeTerm(const std::string& term);

// The name that the entry added for `term` has when the dictionary is read: the safe term cut to
// its 20 bytes without splitting a character, and without the blanks that pad it.
std::string AddedEntryName(const std::string& term);

Status AddDictionaryEntry(FileSystem& fs, const std::string& folder, SoilDictionary dictionary,
                          const std::string& term, std::string* code);

}  // namespace ver4conv
