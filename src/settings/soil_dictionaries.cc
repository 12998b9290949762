#include "settings/soil_dictionaries.h"

#include <algorithm>
#include <array>
#include <optional>

#include "settings/dictionary_entries.h"
#include "textio/number_format.h"
#include "textio/rounding.h"

namespace ver4conv {
namespace {

template <typename Int>
bool Number(const std::string& field, Int* value) {
  std::optional<Int> n = RoundToInteger<Int>(NumberFromText(field));
  if (n) *value = *n;
  return n.has_value();
}

// Fills a row from an entry; false when a number does not fit its column.
bool ToRow(const DictionaryEntry& e, Ver4DictionaryRow* row) {
  row->name = e[1];
  row->field3 = e[2];
  return Number(e[0], &row->code) && Number(e[4], &row->field5) && Number(e[5], &row->field6);
}

bool ToRow(const DictionaryEntry& e, OldDictionaryRow* row) {
  row->name = e[1];
  return Number(e[0], &row->code) && Number(e[5], &row->pattern);
}

// The table of one dictionary file, replaced only when every entry loaded.
template <typename Row>
bool LoadTable(FileSystem& fs, const std::string& name, std::vector<Row>* table) {
  std::vector<DictionaryEntry> entries;
  if (!ReadDictionaryEntries(fs, name, &entries).ok()) return false;
  std::vector<Row> rows(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    if (!ToRow(entries[i], &rows[i])) return false;
  *table = std::move(rows);
  return true;
}

}  // namespace

void LoadVer4SoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d) {
  if (!LoadTable(fs, folder + "KISHITU.TXT", &d.Ver4KishituTable)) return;
  // Adjacent exchanges of rows whose names are out of order give this order: stable, ascending.
  std::stable_sort(
      d.Ver4KishituTable.begin(), d.Ver4KishituTable.end(),
      [](const Ver4DictionaryRow& a, const Ver4DictionaryRow& b) { return a.name < b.name; });
  LoadTable(fs, folder + "KONNYU.TXT", &d.Ver4KonnyuTable);
}

void LoadOldSoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d) {
  if (!LoadTable(fs, folder + "KISHITU.TXT", &d.OldKishituTable)) return;
  if (!LoadTable(fs, folder + "SHITU.TXT", &d.OldShituTable)) return;
  if (!LoadTable(fs, folder + "MAJIRI.TXT", &d.OldMajiriTable)) return;
  LoadTable(fs, folder + "KONNYU.TXT", &d.OldKonnyuTable);
}

std::string InclusionCode(const std::vector<OldDictionaryRow>& table, const std::string& name) {
  for (const OldDictionaryRow& row : table) {
    if (row.name == name) {
      std::string code = "00" + std::to_string(row.code);
      return code.substr(code.size() - 2);
    }
  }
  return "00";
}

}  // namespace ver4conv
