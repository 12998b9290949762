// The texts the system shows, in their Shift-JIS form.
#pragma once

#include <cstddef>
#include <string>

namespace ver4conv::messages {

const std::string& ApplicationTitle();  // the window title, also on boxes without a title
const std::string& BadDriveName();      // the drive-name message of validation
const std::string& BadPath();           // a refused folder name
const std::string& NoSourceSelected();
const std::string& NoDestinationSelected();
const std::string& FinalBackslash();  // a destination typed with a final "\"
const std::string& NotVer4Data();
const std::string& SourceFolderMissing();  // after NotVer4Data, when the folder is not there
const std::string& SameFolder();           // source and destination are one folder
const std::string& DestinationInsideSource();
// Follows the name of a link in the source folder that leads to no plain file.
const std::string& LinkNotCopied();
const std::string& CreateFolderQuestion();
const std::string& Busy();
const std::string& Success();
const std::string& ConversionError();
const std::string& NoPatdatSetting();
// A source that is one of the folders a run works in beside its destination.
const std::string& StagingNotSource();
const std::string& StagingNotDestination();
// The destination is one of the two pattern folders the settings name.
const std::string& DestinationIsPatternFolder();
// The destination, or a level above it, is a file.
const std::string& DestinationIsAFile();
// Another run is converting into the same destination now.
const std::string& DestinationInUse();
// A run stopped at the user's request: what it left. `added_entries` is how many entries X1
// had written to the shared dictionaries before the stop (0: they are as before the run).
std::string Interrupted(const std::string& destination, size_t added_entries);
// A notice: the run first finished moving the result of an earlier run that was cut off.
std::string FinishedInterruptedMove(const std::string& destination);
// The first-run dialog: a field's name ("Ver4 のパターンフォルダ" for `ver4`, else the old
// release's), and what follows it when the field is empty or names no folder.
const std::string& PatternFieldName(bool ver4);
const std::string& FieldEmpty();
const std::string& FolderMissing();
// Stands for a picked name that Shift-JIS cannot show.
const std::string& UnnameablePick();
// Follows the old release's pattern folder that lacks one of its dictionaries.
std::string DictionaryMissing(const std::string& dictionary);
// Above the two pickers: the Ver4 release's settings file `ver4_file` (its path) lacks the
// setting, and OK writes it and `old_file` (a name).
std::string SetupExplanation(const std::string& ver4_file, const std::string& old_file);
// Follows the drive message for a network name ("\\server\share\..."): how to give it a drive.
// `share` is "\\server\share" as typed.
std::string NetworkFolderNeedsDrive(const std::string& share);
// The results dialog; counts come written as a person reads them ("10,000").
std::string ResultsSummary(const std::string& added, const std::string& notices);
// Before the summary of a run that failed or was stopped after it had added entries.
const std::string& FailedRunKeptEntries();
const std::string& InterruptedRunKeptEntries();
std::string AddedEntriesHeading(const std::string& added);
std::string AddedForRecord(int record);             // follows an added entry: the X1.TXT record
std::string GroupCount(const std::string& count);   // follows a group's heading
std::string MoreNotices(const std::string& count);  // the notices of a group not listed
const std::string& NoPlaceToSave();                 // a save dialog's path that lies on no drive
// The results dialog's save wrote the report and its detail file (Windows-form names).
std::string ReportSaved(const std::string& report, const std::string& detail);
const std::string& NameWithoutSjis();
// The end of a window program whose memory ran out outside a run (a run says so itself).
const std::string& OutOfMemory();
// The message line while another run holds the old pattern folder.
std::string FolderInUse(const std::string& folder);

// Our own texts of the report files, which the command line and the windows write alike: UTF-8,
// as the files are. Texts with a "%" are printf formats; their comments say what they take.
struct ReportTexts {
  const char* heading;         // the report's heading row, without its line end
  const char* detail_heading;  // the detail file's heading row, without its line end
  const char* cell_cut;        // ends a field cut to fit a spreadsheet cell
  const char* detail_records;
  const char* detail_lines;
  const char* detail_added;
  const char* detail_notice;
  const char* detail_check;
  const char* result_converted;
  const char* result_refused;
  const char* result_failed;
  const char* result_interrupted;
  const char* check_passed;
  const char* check_missing_code;  // dictionary, code, file, line
  const char* check_line_count;    // Ver4 file, records, old-release file, lines
};
const ReportTexts& Report();

// Our own captions of the windows' dialogs, one text for both views: UTF-8, as the toolkits
// take them. "(&V)" marks a control's Alt key.
struct DialogTexts {
  const char* setup_ver4_label;
  const char* setup_old_label;
  const char* setup_ver4_browse;
  const char* setup_old_browse;
  const char* cancel;
  const char* results_save;
  const char* results_open;
  const char* results_close;
  const char* save_title;  // the save dialog's title
  const char* save_name;   // the file name it offers
};
const DialogTexts& Dialogs();

}  // namespace ver4conv::messages
