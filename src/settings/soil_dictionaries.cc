/*
 * Loads the soil dictionaries of both releases into typed rows and looks up inclusion codes.
 * LoadTable reads a file, parses it into entries of six texts and converts each with the ToRow
 * overload for its row type. Each file's Status is kept beside its table, so one failure does not
 * stop the other loads; check it before relying on a table, as ConvertX4 does before it calls
 * InclusionCode.
 */
#include "settings/soil_dictionaries.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/error_texts.h"
#include "settings/dictionary_entries.h"
#include "textio/number_format.h"
#include "textio/rounding.h"

namespace ver4conv {
namespace {

template <typename Int>
bool Number(const std::string& field, Int* value) {
  // No value comes back when the number does not fit Int; `*value` then stays as it was.
  std::optional<Int> n = RoundToInteger<Int>(NumberFromText(field));
  if (n) *value = *n;
  return n.has_value();
}

// Fills a row from an entry; the number of the field (from 1) whose number does not fit its
// column, or 0.
int ToRow(const DictionaryEntry& e, Ver4DictionaryRow* row) {
  row->name = e[1];
  row->field3 = e[2];
  // Entries are indexed from 0 but the result counts fields from 1, so a bad e[4] returns 5.
  if (!Number(e[0], &row->code)) return 1;
  if (!Number(e[4], &row->field5)) return 5;
  if (!Number(e[5], &row->field6)) return 6;
  return 0;
}

int ToRow(const DictionaryEntry& e, OldDictionaryRow* row) {
  row->name = e[1];
  if (!Number(e[0], &row->code)) return 1;
  if (!Number(e[5], &row->pattern)) return 6;
  return 0;
}

// The table of one dictionary file, replaced only when every entry loaded.
template <typename Row>
Status LoadTable(FileSystem& fs, const std::string& name, std::vector<Row>* table,
                 const KeepDictionaryEntries& keep = nullptr) {
  std::vector<DictionaryEntry> entries;
  std::string bytes;
  Status s = fs.ReadFile(name, &bytes);
  // The bytes are copied only when `keep` will need them after parsing; otherwise they are moved.
  if (s.ok()) s = ParseDictionaryEntries(name, keep ? bytes : std::move(bytes), &entries);
  if (!s.ok()) return s;
  std::vector<Row> rows(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // A nonzero field stops the load with `*table` untouched. For i = 2 and field = 5 the message
    // names entry 3 and shows e[4].
    if (int field = ToRow(entries[i], &rows[i])) {
      const DictionaryEntry& e = entries[i];
      return Status::Error(
          name, Cause(Errors().field_not_number,
                      {std::to_string(i + 1), e[0], e[1], std::to_string(field), e[field - 1]}));
    }
  }
  *table = std::move(rows);
  // Called only after full success. The rows hold their own copies of the names, so the entries
  // can be moved out.
  if (keep) keep(name, std::move(bytes), std::move(entries));
  return Status::Ok();
}

}  // namespace

void LoadVer4SoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d) {
  d.Ver4KishituLoad = LoadTable(fs, folder + "KISHITU.TXT", &d.Ver4KishituTable);
  // Adjacent exchanges of rows whose names are out of order give this order: stable, ascending.
  std::stable_sort(
      d.Ver4KishituTable.begin(), d.Ver4KishituTable.end(),
      [](const Ver4DictionaryRow& a, const Ver4DictionaryRow& b) { return a.name < b.name; });
  // Unlike the table above, this one stays in file order.
  d.Ver4KonnyuLoad = LoadTable(fs, folder + "KONNYU.TXT", &d.Ver4KonnyuTable);
}

void LoadOldSoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d,
                             const KeepDictionaryEntries& keep) {
  d.OldKishituLoad = LoadTable(fs, folder + "KISHITU.TXT", &d.OldKishituTable, keep);
  d.OldShituLoad = LoadTable(fs, folder + "SHITU.TXT", &d.OldShituTable, keep);
  d.OldMajiriLoad = LoadTable(fs, folder + "MAJIRI.TXT", &d.OldMajiriTable, keep);
  // Loaded without `keep`, so these entries are not handed to the caller.
  d.OldKonnyuLoad = LoadTable(fs, folder + "KONNYU.TXT", &d.OldKonnyuTable);
}

std::string InclusionCode(const std::vector<OldDictionaryRow>& table, const std::string& name) {
  for (const OldDictionaryRow& row : table) {
    // The match is exact, byte for byte, and the first of several equal names wins.
    if (row.name == name) {
      std::string code = "00" + std::to_string(row.code);
      // The last two digits remain: 7 gives "007" and then "07", 12 gives "12", 123 gives "23".
      return code.substr(code.size() - 2);
    }
  }
  // An unknown name gives the same text as a row whose code is 0, so the caller cannot tell them
  // apart.
  return "00";
}

}  // namespace ver4conv
