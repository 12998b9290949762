#include "settings/dictionary_entries.h"

#include <algorithm>

#include "platform/error_texts.h"
#include "textio/text_input.h"

namespace ver4conv {

Status ReadDictionaryEntries(FileSystem& fs, const std::string& name,
                             std::vector<DictionaryEntry>* entries) {
  std::string bytes;
  Status s = fs.ReadFile(name, &bytes);
  return s.ok() ? ParseDictionaryEntries(name, std::move(bytes), entries) : s;
}

Status ParseDictionaryEntries(const std::string& name, std::string bytes,
                              std::vector<DictionaryEntry>* entries) {
  entries->clear();
  // About one entry a line: room for them all at once, and each read straight into its place.
  entries->reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  TextInput input(std::move(bytes));
  for (input.SkipLineEnds(); !input.AtEnd(); input.SkipLineEnds()) {
    DictionaryEntry& entry = entries->emplace_back();
    if (!input.ReadFields(entry.data(), static_cast<int>(entry.size()))) {
      Status cut_short =
          Status::Error(name, Cause(Errors().entry_cut_short, {std::to_string(entries->size())}));
      entries->pop_back();
      return cut_short;
    }
  }
  return Status::Ok();
}

}  // namespace ver4conv
