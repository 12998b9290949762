// The check of a converted data set: every soil code its old-release files hold names an entry of
// its dictionary, and every file written one line per record has as many lines as its Ver4 file
// had records. Run after each conversion of a batch and by "ver4conv verify" on one converted
// earlier. Only reads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

class DictionaryMemo;

// The Ver4 files of a data set and the old-release files each becomes, in the order they are
// converted; `one_line_per_record` where every record gives exactly one line of each output.
struct Ver4FileLayout {
  const char* ver4_name;
  int field_count;  // 0: not read as records (copied or special)
  std::vector<const char*> outputs;
  bool one_line_per_record;
};
const std::vector<Ver4FileLayout>& Ver4FileLayouts();

// The records of each Ver4 file present (not empty) in `folder` (with its final "\"), read as the
// conversion reads them. Nothing is changed: an empty file is passed over, never opened.
// Counted on up to `threads` threads, one file each, when the file system may be shared. The
// counts in `known` (by the name of the file's layout) are taken as they are, not read again.
Status CountVer4Records(FileSystem& fs, const std::string& folder,
                        std::map<std::string, int>* records, int threads = 1,
                        const std::map<std::string, int>& known = {});
// The lines of each old-release file present in `folder` (with its final "\"), counted as the
// records are.
Status CountOldReleaseLines(FileSystem& fs, const std::string& folder,
                            std::map<std::string, int>* lines, int threads = 1);

// Of each soil code N1A.txt of `folder` (with its final "\") holds, the record of X1.TXT it was
// written for first (from 1; N1A.txt has one line per record), keyed by dictionary and code as
// the dictionary lists it. Empty when there is no N1A.txt.
Status FirstRecordsOfCodes(FileSystem& fs, const std::string& folder,
                           std::map<std::pair<std::string, std::string>, int>* records);

// A code in the form FirstRecordsOfCodes keys it by ("005" and "5" alike).
std::string DictionaryCodeKey(const std::string& code);

struct MissingCode {
  std::string dictionary;  // "KISHITU.TXT"
  std::string code;
  std::string file;  // "N1A.txt"
  int line = 0;      // from 1
};

struct LineCountMismatch {
  std::string ver4_name;
  int records = 0;
  std::string old_name;
  int lines = 0;
};

struct DataSetCheck {
  std::vector<MissingCode> missing_codes;
  std::vector<LineCountMismatch> mismatches;
  bool passed() const { return missing_codes.empty() && mismatches.empty(); }
};

// `folder` is the converted data set and `old_pattern_folder` the folder of the dictionaries,
// both with their final "\". `records` are the Ver4 records counted before the conversion;
// empty when they are no longer known (a data set converted earlier): the line counts are then
// not checked. Fails when a file cannot be read.
Status CheckConvertedDataSet(FileSystem& fs, const std::string& folder,
                             const std::string& old_pattern_folder,
                             const std::map<std::string, int>& records, DataSetCheck* check);

// What the check of a run reads of X1's outputs, N1.txt and N1A.txt: their codes checked, their
// lines counted, the first record of each code of N1A.txt. Read as soon as X1 is done, while the
// other conversions run.
struct CodeFilesCheck {
  Status read;          // of N1.txt or N1A.txt, the first that failed
  Status dictionaries;  // of the dictionaries, when a code needed them
  std::vector<MissingCode> missing_codes;
  std::map<std::string, int> lines;  // of those of the two files present
  std::map<std::pair<std::string, std::string>, int> first_records;  // as FirstRecordsOfCodes
  bool first_records_known = false;                                  // N1A.txt was read whole
};
// `memo`, when given, holds the codes of dictionary bytes a run read or wrote: a dictionary that
// still holds them is not taken apart again.
void CheckCodeFiles(FileSystem& fs, const std::string& folder,
                    const std::string& old_pattern_folder, int threads, CodeFilesCheck* result,
                    const DictionaryMemo* memo = nullptr);

// The check of a run's result, with what the run reports beside it.
struct RunCheck {
  DataSetCheck check;
  std::map<std::string, int> lines;  // of each old-release file present
  // As FirstRecordsOfCodes gives them; known when N1A.txt was read whole.
  std::map<std::pair<std::string, std::string>, int> first_records;
  bool first_records_known = false;
};

// CheckConvertedDataSet and CountOldReleaseLines together, each file read once, on up to
// `threads` threads when the file system may be shared between them. `x1_outputs`, when given,
// is what CheckCodeFiles found once X1 was done: N1.txt and N1A.txt are then not read again.
// `counted`, when given, holds the lines of other outputs counted as soon as their conversions
// were done (-1 for one that is not there): those are not read again either. `memo` as for
// CheckCodeFiles. Fails as they
// would, a file that cannot be read before a dictionary that cannot.
Status CheckRunResult(FileSystem& fs, const std::string& folder,
                      const std::string& old_pattern_folder,
                      const std::map<std::string, int>& records, int threads,
                      const CodeFilesCheck* x1_outputs, RunCheck* result,
                      const std::map<std::string, int>* counted = nullptr,
                      const DictionaryMemo* memo = nullptr);

}  // namespace ver4conv
