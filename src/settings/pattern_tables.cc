/*
 * Loads the KS and KO pattern indexes into PatternTables, KO only if KS did not fail. The rows
 * come from PCNTL.DAT; of PAT.DAT only the length is looked at, to see that there are drawings at
 * all.
 */
#include "settings/pattern_tables.h"

#include <algorithm>

#include "textio/record_file.h"
#include "textio/rounding.h"

namespace ver4conv {
namespace {

constexpr size_t kDrawingRecord = 10;
constexpr size_t kIndexRecord = 34;

// The length of a file; a missing one counts as empty.
double LengthOf(FileSystem& fs, const std::string& name) {
  return static_cast<double>(std::max<int64_t>(fs.FileLength(name), 0));
}

}  // namespace

Status LoadPatternTable(FileSystem& fs, const std::string& prefix, int table_number,
                        PatternTables& tables) {
  double a = LengthOf(fs, prefix + "PAT.DAT") / kDrawingRecord;
  double b = LengthOf(fs, prefix + "PCNTL.DAT") / kIndexRecord;
  // Returns before anything is stored, so the table keeps what it held.
  if (a == 0 || b == 0) return Status::Ok();
  std::vector<std::string> records;
  Status s = ReadRecordFile(fs, prefix + "PCNTL.DAT", kIndexRecord, &records);
  if (!s.ok()) return s;
  if (records.size() > PatternTables::kCapacity) records.resize(PatternTables::kCapacity);
  // The cap also keeps the count within int16_t. An index of 85 bytes is 2.5 records and counts as
  // 2.
  double count = std::min(RoundHalfEven(b), static_cast<double>(PatternTables::kCapacity));
  tables.PatternCount[table_number] = static_cast<int16_t>(count);
  std::vector<PatternIndexRow>& rows = tables.PatternIndex[table_number];
  rows.clear();
  for (const std::string& record : records) {
    // Only the first 10 bytes of each 34-byte record are used: two 32-bit numbers and a 16-bit
    // code.
    rows.push_back({static_cast<float>(Int32At(record, 0)), static_cast<float>(Int32At(record, 4)),
                    Int16At(record, 8)});
  }
  return Status::Ok();
}

Status LoadPatternTables(FileSystem& fs, const std::string& folder, PatternTables& tables) {
  // The prefix is plain joined text, so `folder` must end with its "\".
  Status s = LoadPatternTable(fs, folder + "KS", 2, tables);
  return s.ok() ? LoadPatternTable(fs, folder + "KO", 4, tables) : s;
}

}  // namespace ver4conv
