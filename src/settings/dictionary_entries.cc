#include "settings/dictionary_entries.h"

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
  TextInput input(std::move(bytes));
  entries->clear();
  for (input.SkipLineEnds(); !input.AtEnd(); input.SkipLineEnds()) {
    DictionaryEntry entry;
    for (std::string& field : entry) {
      if (!input.ReadField(&field))
        return Status::Error(
            name, Cause(Errors().entry_cut_short, {std::to_string(entries->size() + 1)}));
    }
    entries->push_back(std::move(entry));
  }
  return Status::Ok();
}

}  // namespace ver4conv
