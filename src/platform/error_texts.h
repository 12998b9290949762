// Every error cause of the system's own, in one catalogue (UTF-8), so that another language can be
// added beside the Japanese one without touching the code that reports the errors. Every layer
// above the platform may use it. Texts with "%s" take Shift-JIS arguments, in the order their
// comments give. The system's own messages (the boxes of start-up and of the Execute command)
// are not here: they stay exactly as the old release spells them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ver4conv {

struct ErrorTexts {
  // Files and folders.
  const char* read_only_not_replaced;
  // What stands in the way of a file a run would move into its destination, and what to do.
  const char* read_only_in_the_way;
  const char* no_right_to_replace;
  const char* no_right_to_add;
  const char* cannot_replace;  // the target, the cause
  const char* file_closed;
  const char* symbolic_link_not_written;
  const char* not_plain_file_not_written;
  const char* not_plain_file_not_read;
  const char* shorter_than_when_opened;
  const char* link_to_unnameable;  // the link's target as far as it can be shown
  const char* would_be_one_file;   // the other name
  const char* same_sjis_name;      // the two names
  const char* cannot_open;
  const char* cannot_read;
  const char* cannot_create;
  const char* cannot_write;
  const char* no_temporary_name;

  // Names.
  const char* not_valid_sjis_at;  // byte position
  const char* no_sjis_form_at;    // byte position
  const char* name_not_sjis;
  const char* name_not_utf8;
  const char* name_not_utf16;
  const char* not_full_name;
  const char* drive_not_ready;      // drive ("Q:")
  const char* folder_not_nameable;  // why a folder list's greyed line cannot be opened

  // The folder's lock.
  const char* cannot_lock;  // the cause
  const char* lock_not_plain_file;
  const char* no_addition_without_lock;  // dictionary file
  const char* lock_file_removed;
  const char* lock_not_taken;

  // Dictionaries and data.
  const char* no_old_pattern_folder;
  const char* not_read_back_one;
  const char* not_read_back_many;
  const char* code_range_full;   // the code taken
  const char* entry_cut_short;   // entry number
  const char* field_not_number;  // entry number, its code, its term, field number, field text
  const char* x4_needs_dictionary;
  const char* lines_for_records;       // Ver4 file, its records, old-release file, its lines
  const char* code_not_in_dictionary;  // dictionary, code, file, line
  // Ver4 files that are not Shift-JIS; each is followed by save_as_sjis.
  const char* starts_with_utf8_mark;
  const char* reads_as_utf8;
  const char* field_not_sjis;          // record number, field number, the field's bytes
  const char* field_cut_in_character;  // record number, field number
  const char* line_not_sjis;           // line number, the line's bytes
  const char* save_as_sjis;
  const char* term_not_sjis;  // the term's bytes
  const char* out_of_memory;
  const char* fewer_than_15_names;

  // Settings files.
  const char* copy_differs;
  const char* setting_not_read_back;
  const char* setting_cannot_hold;

  // The system's causes where it gives none in Japanese: the common ones, then any other by its
  // number.
  const char* not_found;
  const char* path_not_found;
  const char* access_denied;
  const char* no_space;
  const char* read_only;
  const char* is_a_folder;
  const char* not_a_folder;
  const char* name_too_long;
  const char* exists;
  const char* folder_not_empty;
  const char* in_use;
  const char* link_loop;
  const char* system_error;  // the error's number
};

// The catalogue in use: Japanese.
const ErrorTexts& Errors();

// The Shift-JIS form of `text` with each "%s" replaced, in order, by one of `args` (Shift-JIS,
// put in as they are).
std::string Cause(const char* text, std::initializer_list<std::string_view> args = {});

// Our own text for a common errno value (ENOENT, EACCES, ...), as `Cause` gives it; empty for any
// other.
std::string CommonErrnoCause(int error_number);

}  // namespace ver4conv
