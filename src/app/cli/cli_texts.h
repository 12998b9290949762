// Every text of the command line's own, in one catalogue (UTF-8), so that another language can
// be added beside the Japanese one without touching the code that prints them. The system's own
// messages (the boxes of start-up and of the Execute command) are not here: they stay exactly as
// the old release spells them. Texts with a "%" are printf formats; their comments say what
// they take, in order.
#pragma once

#include <string>

namespace ver4conv {

struct CliTexts {
  const char* usage;
  const char* try_help;
  const char* usage_batch;
  const char* usage_verify;
  const char* usage_setup;
  const char* help_batch;   // system_folder_default (PlatformTexts), the default folder
  const char* help_verify;  // system_folder_default (PlatformTexts), the default folder
  const char* help_setup;   // system_folder_default (PlatformTexts), the default folder
  // native_names (PlatformTexts), system_folder_default (PlatformTexts), the default folder
  const char* help;
  const char* version;  // version, default system folder

  // Usage errors.
  const char* yes_and_no;
  const char* option_needs_folder;  // option
  const char* option_needs_file;    // option
  const char* unknown_option;       // option
  const char* give_two_folders;
  const char* demo_takes_one_folder;
  const char* keep_needs_demo;
  const char* demo_takes_no_options;
  const char* setup_needs_folders;
  const char* setup_show_alone;

  // The folder question.
  const char* answered_by_option_yes;
  const char* answered_by_option_no;
  const char* no_terminal;
  const char* prompt;
  const char* ask_again;

  // Names as typed.
  const char* name_without_sjis_form;      // the name as typed
  const char* no_drive_holds;              // the name as typed
  const char* network_folder_needs_drive;  // the name as typed, "\\server\share"

  // A run.
  const char* added_entries;        // heading of the list of entries added to the dictionaries
  const char* added_entry;          // dictionary, code, term
  const char* settings_looked_in;   // Patdat32.ini's native path, its Windows-form name
  const char* settings_searched;    // settings file; followed by one settings_place per folder
  const char* settings_place;       // a folder searched (Windows form)
  const char* settings_unnameable;  // system folder (native)
  const char* settings_how_to;      // setup command line
  const char* no_old_pattern_setting;
  const char* setting_without_backslash;   // settings file, its setting, the setting with "\"
  const char* question_creates;            // destination folder
  const char* question_creates_data_sets;  // destination root, number of data sets
  const char* would_add_entries;           // heading of the entries a run would add (a preview)
  const char* notices_heading;             // number of notices
  const char* notices_not_shown;           // number not shown
  const char* notice_count;                // "FILE: " or "", kind, count
  const char* destination_is_a_file;       // destination

  // The demo.
  const char* demo_examples_from;   // folder
  const char* demo_foreign_files;   // folder
  const char* demo_converted;       // source, destination
  const char* demo_file_line;       // file name, lines, bytes
  const char* demo_kept;            // folder
  const char* demo_not_removed;     // folder, cause
  const char* folder_without_sjis;  // folder

  // Setup.
  const char* setup_not_a_folder;        // name as typed
  const char* setup_missing_dictionary;  // name as typed, dictionary file
  const char* setup_written;             // settings file (native), folder (Windows form)
  const char* setup_show_system;         // native, Windows form
  const char* setup_show_setting;        // file, what it names, setting
  const char* setup_show_places;         // followed by one settings_place per folder
  const char* setup_show_read_from;      // the file read (Windows form)
  const char* setup_show_found_nowhere;
  const char* setup_not_set;
  const char* setup_unreadable;  // cause
  const char* setup_show_drive;  // letter, native root
  const char* ver4_patterns;
  const char* old_patterns;

  // Batch, report, preview and check.
  const char* batch_no_source;     // folder as typed
  const char* batch_no_data_sets;  // folder as typed
  const char* batch_needs_two_folders;
  const char* verify_needs_one_folder;
  const char* jobs_needs_number;       // option
  const char* report_inside_data_set;  // report file
  const char* report_written;          // report file
  // Memory ran out outside a run (a run says so itself, listing what it wrote).
  const char* out_of_memory;
  const char* report_place_missing;  // report file, its folder
  // A run that did not make the report's folder (refused, answered No, failed before it).
  const char* report_folder_not_made;   // report file, its folder
  const char* report_no_default_place;  // destination root
  const char* batch_folder_unnameable;
  const char* batch_notices;     // number of notices of one data set
  const char* verify_no_n1;      // folder
  const char* verify_ver4_left;  // folder, Ver4 file
  const char* verify_staging;    // folder
  const char* summary_dry_run;
  // data sets, converted, refused, failed, entries added, notices
  const char* summary_counts;
  const char* summary_counts_dry_run;
};

// The texts that differ from one operating system to another.
struct PlatformTexts {
  const char* native_names;           // how a local path becomes a Windows-form name
  const char* system_folder_default;  // where the system folder is when none is named
  const char* drive_not_mapped;       // letter, system folder (native), lower-case letter
};

// `format` with its "%s"s replaced by the arguments, in order.
std::string Format(const char* format, const std::string& a);
std::string Format(const char* format, const std::string& a, const std::string& b);
std::string Format(const char* format, const std::string& a, const std::string& b,
                   const std::string& c);

// The catalogue in use: Japanese.
const CliTexts& Texts();
const PlatformTexts& PlatformSpecificTexts();

}  // namespace ver4conv
