/*
 * Keeps two short lists under one mutex, each with at most one record a name, and drops the record
 * stored longest ago when a list is full. Codes are shared and stay listed after a lookup, while
 * entries are moved out and their record goes at the first request, whether or not the bytes
 * match.
 */
#include "soil/dictionary_memo.h"

#include <algorithm>

namespace ver4conv {

void DictionaryMemo::Remember(const std::string& name, std::shared_ptr<const std::string> bytes,
                              std::shared_ptr<const DictionaryCodes> codes) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Erased before the size check, so that a name remembered again pushes out no other dictionary;
  // it also moves to the end, as the latest.
  std::erase_if(known_, [&](const Known& known) { return known.name == name; });
  if (known_.size() == kMostKept) known_.erase(known_.begin());
  known_.push_back({name, std::move(bytes), std::move(codes)});
}

std::shared_ptr<const DictionaryCodes> DictionaryMemo::CodesOf(const std::string& name,
                                                               const std::string& bytes) const {
  std::shared_ptr<const std::string> remembered;
  std::shared_ptr<const DictionaryCodes> codes;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = std::find_if(known_.begin(), known_.end(),
                           [&](const Known& known) { return known.name == name; });
    if (it == known_.end()) return nullptr;
    // These copies of the pointers keep the bytes and codes alive should another thread erase the
    // record after the lock is released.
    remembered = it->bytes;
    codes = it->codes;
  }
  // Compared outside the lock: the bytes remembered never change.
  return remembered && *remembered == bytes ? codes : nullptr;
}

void DictionaryMemo::KeepEntries(const std::string& name, std::string bytes,
                                 std::vector<DictionaryEntry> entries) {
  std::lock_guard<std::mutex> hold(mutex_);
  std::erase_if(read_, [&](const Read& read) { return read.name == name; });
  if (read_.size() == kMostKept) read_.erase(read_.begin());
  read_.push_back({name, std::move(bytes), std::move(entries)});
}

bool DictionaryMemo::TakeEntries(const std::string& name, const std::string& bytes,
                                 std::vector<DictionaryEntry>* entries) {
  std::lock_guard<std::mutex> hold(mutex_);
  auto it =
      std::find_if(read_.begin(), read_.end(), [&](const Read& read) { return read.name == name; });
  if (it == read_.end()) return false;
  // Compared under the lock, unlike in CodesOf: the record holds these bytes itself, and another
  // thread could erase it.
  const bool same = it->bytes == bytes;
  if (same) *entries = std::move(it->entries);
  read_.erase(it);
  return same;
}

void DictionaryMemo::DropEntries(const std::string& name) {
  std::lock_guard<std::mutex> hold(mutex_);
  std::erase_if(read_, [&](const Read& read) { return read.name == name; });
}

}  // namespace ver4conv
