// Reading the entries of a soil-term dictionary file: one entry a line, six fields read by
// Input-style field reading (names lose the blanks that pad them). The one place where a
// dictionary file is read as entries, for the loaders of start-up, the soil lookups and the check
// of a rewritten dictionary alike.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

using DictionaryEntry = std::array<std::string, 6>;

// The entries in file order. Empty lines between entries are passed over. Fails when the file
// cannot be read or its last entry is cut short.
Status ReadDictionaryEntries(FileSystem& fs, const std::string& name,
                             std::vector<DictionaryEntry>* entries);

// The same reading of bytes already in memory; `name` is only for the message.
Status ParseDictionaryEntries(const std::string& name, std::string bytes,
                              std::vector<DictionaryEntry>* entries);

// The same reading of bytes in memory, each entry handed to `take` as it is read, in file order,
// and not kept: for a caller that only compares them. Entries before a failure have been handed
// over.
Status ForEachDictionaryEntry(const std::string& name, std::string bytes,
                              const std::function<void(const DictionaryEntry& entry)>& take);

}  // namespace ver4conv
