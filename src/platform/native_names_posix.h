// How the POSIX file system finds a native directory entry for a name the system gives it. The
// system knows names only in Shift-JIS, regardless of letter case; a native name is UTF-8 and
// exact. So an entry is matched on its Shift-JIS form with ASCII letters folded: a name typed
// with ～ finds a folder spelt with 〜, which has the same Shift-JIS form. Two entries that the
// system could not tell apart are never picked from silently.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "base/status.h"

namespace ver4conv {

// The forms of a native name by which the system can name it: its Shift-JIS form, and that form
// with ASCII letters in lower case (the key entries are matched on). Nothing when the name has
// no usable Shift-JIS form: none at all, or one that holds a "\" the system would take for a
// folder separator (a name holding ¥ or "\").
struct SjisForms {
  std::string sjis;
  std::string key;
};
std::optional<SjisForms> SjisFormsOf(const std::string& native_name);

// The key on which two native names collide when copied to a system that ignores letter case:
// the Shift-JIS key when there is one, otherwise the native name with ASCII letters folded.
std::string CollisionKey(const std::string& native_name);

// A native name for display: UTF-8 as it is, each byte that is not UTF-8 as U+FFFD.
std::string ShownUtf8(const std::string& native_name);

// True when an entry spelt exactly as the UTF-8 name `leaf` is the entry it names, whatever
// else the folder holds: no character of `leaf` has a Shift-JIS form that another character
// has too (as 〜 and ～, ‾ and "~" have).
bool NeedsNoNeighbours(const std::string& leaf);

// The entry of the native folder `folder` that the UTF-8 name `leaf` names, into `*found`: the
// entry spelt exactly so when there is one; otherwise the entry of the same Shift-JIS form, or
// failing that the first (in byte order) of the same key; `leaf` itself when nothing matches.
// Fails, with a cause naming both, when two entries of the key have one and the same Shift-JIS
// form.
Status MatchEntry(const std::string& folder, const std::string& leaf, std::string* found);

// The entries of one native folder, read once and then kept up to date by whoever changes the
// folder, so that names in it are matched as MatchEntry matches them without reading it again.
class FolderEntries {
 public:
  // Reads the entries of the folder anew; false, holding none, when it cannot be read.
  bool Read(const std::string& folder);
  // As MatchEntry on the folder as read and changed since. `*listed` tells whether `*found` is
  // one of the entries (a name not listed is kept as spelt).
  Status Match(const std::string& leaf, std::string* found, bool* listed) const;
  void Add(const std::string& name);
  void Remove(const std::string& name);

 private:
  std::set<std::string> names_;
  // The entries of each key, with their Shift-JIS forms, in byte order of their native names.
  std::map<std::string, std::set<std::pair<std::string, std::string>>> by_key_;
};

}  // namespace ver4conv
