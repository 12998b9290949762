// What the tests need of the native system beyond the platform layer: hidden entries, links,
// and the system's own texts for the failures they provoke.
#pragma once

#include <string>

namespace ver4conv::testing {

// Marks a file or folder hidden (the hidden attribute on Windows; nothing on POSIX, where a
// name beginning with "." is the mark).
void MarkHidden(const std::string& native);

// Makes a symbolic link at `link` to `target`; false where a test cannot make one (Windows
// grants it only to administrators or in developer mode).
bool MakeSymlink(const std::string& target, const std::string& link);
// Whether the tests can make symbolic links here: tests of links are skipped where they cannot.
bool SymlinksAvailable();
// Whether one folder can hold two names alike but for letter case, or a name holding a "\"
// (POSIX); on Windows neither can exist.
bool NamesAlikeButForCaseCanExist();
bool NamesCanHoldABackslash();
// Whether a native path is itself a Windows-form name ("C:\..."), as on Windows.
bool NativePathsHaveWindowsForm();

// The platform's cause (Shift-JIS, as a Status holds it) for opening a file that does not exist
// in a folder that does, for one whose folder does not exist either, and for writing or reading
// a file where a folder stands.
std::string MissingFileCause();
std::string MissingFolderCause();
std::string FolderInTheWayCause();
// POSIX only: the platform's cause for `error_number`, whose own text (UTF-8) is `own` wherever
// the machine has no Japanese translation of the C library's.
std::string PosixCause(int error_number, const char* own);

}  // namespace ver4conv::testing
