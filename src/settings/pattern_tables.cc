#include "settings/pattern_tables.h"

#include <algorithm>

#include "textio/record_file.h"
#include "textio/rounding.h"

namespace ver4conv {
namespace {

constexpr size_t kDrawingRecord = 10;
constexpr size_t kIndexRecord = 34;

// The length of a file, 0 for a missing one; false when it exists but cannot be read.
bool LengthOf(FileSystem& fs, const std::string& name, int64_t* length) {
  *length = std::max<int64_t>(fs.FileLength(name), 0);
  return *length == 0 || fs.Exists(name);
}

}  // namespace

bool LoadPatternTable(FileSystem& fs, const std::string& prefix, int table_number,
                      PatternTables& tables) {
  int64_t drawing_length = 0, index_length = 0;
  if (!LengthOf(fs, prefix + "PAT.DAT", &drawing_length) ||
      !LengthOf(fs, prefix + "PCNTL.DAT", &index_length))
    return false;
  double a = static_cast<double>(drawing_length) / kDrawingRecord;
  double b = static_cast<double>(index_length) / kIndexRecord;
  if (a == 0 || b == 0) return true;
  std::vector<std::string> records;
  if (!ReadRecordFile(fs, prefix + "PCNTL.DAT", kIndexRecord, &records).ok()) return false;
  if (records.size() > PatternTables::kCapacity) records.resize(PatternTables::kCapacity);
  double count = std::min(RoundHalfEven(b), static_cast<double>(PatternTables::kCapacity));
  tables.PatternCount[table_number] = static_cast<int16_t>(count);
  std::vector<PatternIndexRow>& rows = tables.PatternIndex[table_number];
  rows.clear();
  for (const std::string& record : records) {
    rows.push_back({static_cast<float>(Int32At(record, 0)), static_cast<float>(Int32At(record, 4)),
                    Int16At(record, 8)});
  }
  return true;
}

void LoadPatternTables(FileSystem& fs, const std::string& folder, PatternTables& tables) {
  if (LoadPatternTable(fs, folder + "KS", 2, tables))
    LoadPatternTable(fs, folder + "KO", 4, tables);
}

}  // namespace ver4conv
