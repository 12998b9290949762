// The Ver4 release's pattern tables: per table, an index of the patterns (prefix + "PCNTL.DAT",
// records of 34 bytes) beside the drawing records (prefix + "PAT.DAT", records of 10 bytes).
// The KS table is table number 2, the KO table number 4; the others stay empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

struct PatternIndexRow {
  float first_record = 0;
  float last_record = 0;
  int16_t pattern_code = 0;
};

struct PatternTables {
  static constexpr size_t kCapacity = 10000;
  std::array<int16_t, 5> PatternCount{};
  // Per table number, the index records from record 1 on (element 0 is row 1).
  std::array<std::vector<PatternIndexRow>, 5> PatternIndex;
};

// Loads the KS table, then the KO table, from `folder` (Ver4PatternFolder). A missing file counts
// as empty and is not created. A file that cannot be read ends the loading: what was stored
// stays, and a table not yet begun stays empty.
Status LoadPatternTables(FileSystem& fs, const std::string& folder, PatternTables& tables);

// One table from `prefix` + "PAT.DAT" and `prefix` + "PCNTL.DAT"; fails when one cannot be read.
// Nothing is stored when either file is empty. The count is the number of index records
// (length / 34, rounded half to even); of an index holding more than 10000 records, the first
// 10000 are loaded and the count is 10000.
Status LoadPatternTable(FileSystem& fs, const std::string& prefix, int table_number,
                        PatternTables& tables);

}  // namespace ver4conv
