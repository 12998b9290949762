// How the Windows file system finds a native directory entry for a name the system gives it. The
// system knows names only in Shift-JIS; a native name is UTF-16, and a few of its characters
// (〜 U+301C, − U+2212, ¥ and others) have the Shift-JIS form of another one (～, －, "\"),
// which is what a user typing the name in Shift-JIS gets. So an entry is matched on its
// Shift-JIS form too, as on POSIX, and two entries the system could not tell apart are never
// picked from silently. For the platform's Windows files only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"

namespace ver4conv::win32 {

// The forms of a native name by which the system can name it: its Shift-JIS form, and that form
// with ASCII letters in lower case (the key entries are matched on). Nothing when the name has
// no usable Shift-JIS form: none at all, or one that holds a "\" the system would take for a
// folder separator (a name holding ¥).
struct SjisForms {
  std::string sjis;
  std::string key;
};
std::optional<SjisForms> SjisFormsOf(std::wstring_view native_name);

// The key on which two native names would be one file in a Windows folder: the name in upper
// case as the file system compares names, by its Shift-JIS form where it has one.
std::string CollisionKey(std::wstring_view native_name);

// The Shift-JIS text that names a native name faithfully in a message (see FaithfulSjisName).
std::string FaithfulName(std::wstring_view native_name);

// The entry of the native folder `folder` (a path ending in "\") that `leaf` names, into
// `*found`: `leaf` itself when an entry of that name exists or nothing matches; otherwise the
// entry of the same Shift-JIS form, or failing that the first (in order of names) of the same
// key. Fails, with a cause naming both, when two entries of the key have one and the same
// Shift-JIS form.
Status MatchEntry(const std::wstring& folder, const std::wstring& leaf, std::wstring* found);

}  // namespace ver4conv::win32
