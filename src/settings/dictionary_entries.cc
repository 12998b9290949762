#include "settings/dictionary_entries.h"

#include <algorithm>

#include "platform/error_texts.h"
#include "textio/text_input.h"

namespace ver4conv {
namespace {

// Reads the entries of `input` in file order, each into the entry that `slot()` gives and then
// handed to `take`.
template <typename Slot, typename Take>
Status ReadEntries(const std::string& name, TextInput& input, Slot slot, Take take) {
  size_t number = 0;
  for (input.SkipLineEnds(); !input.AtEnd(); input.SkipLineEnds()) {
    DictionaryEntry& entry = slot();
    ++number;
    if (!input.ReadFields(entry.data(), static_cast<int>(entry.size())))
      return Status::Error(name, Cause(Errors().entry_cut_short, {std::to_string(number)}));
    take(entry);
  }
  return Status::Ok();
}

}  // namespace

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
  Status s = ReadEntries(
      name, input, [&]() -> DictionaryEntry& { return entries->emplace_back(); },
      [](const DictionaryEntry&) {});
  if (!s.ok()) entries->pop_back();  // the entry cut short
  return s;
}

Status ForEachDictionaryEntry(const std::string& name, std::string bytes,
                              const std::function<void(const DictionaryEntry& entry)>& take) {
  TextInput input(std::move(bytes));
  // One entry read over and over: its fields keep their room from line to line.
  DictionaryEntry entry;
  return ReadEntries(
      name, input, [&]() -> DictionaryEntry& { return entry; }, take);
}

}  // namespace ver4conv
