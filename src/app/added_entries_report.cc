#include "app/added_entries_report.h"

#include "platform/encoding.h"

namespace ver4conv {

std::string AddedEntriesReport(const std::vector<AddedEntry>& entries) {
  if (entries.empty()) return "";
  std::string text = Sjis("旧Ver の辞書に追加した項目:");
  // The term stays the bytes the dictionary holds.
  for (const AddedEntry& entry : entries)
    text += "\n  " + entry.dictionary + "  " + entry.code + "  " + entry.term;
  return text;
}

}  // namespace ver4conv
