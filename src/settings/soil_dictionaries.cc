#include "settings/soil_dictionaries.h"

#include <algorithm>
#include <array>
#include <optional>

#include "settings/dictionary_entries.h"
#include "textio/number_format.h"
#include "textio/rounding.h"

namespace ver4conv {
namespace {

using Entry = DictionaryEntry;

bool ReadEntries(FileSystem& fs, const std::string& name, std::vector<Entry>* entries) {
  return ReadDictionaryEntries(fs, name, entries).ok();
}

template <typename Int>
bool Number(const std::string& field, Int* value) {
  std::optional<Int> n = RoundToInteger<Int>(NumberFromText(field));
  if (n) *value = *n;
  return n.has_value();
}

bool LoadVer4Table(FileSystem& fs, const std::string& name, std::vector<Ver4DictionaryRow>* table) {
  std::vector<Entry> entries;
  if (!ReadEntries(fs, name, &entries)) return false;
  std::vector<Ver4DictionaryRow> rows;
  for (const Entry& e : entries) {
    Ver4DictionaryRow row;
    row.name = e[1];
    row.field3 = e[2];
    if (!Number(e[0], &row.code) || !Number(e[4], &row.field5) || !Number(e[5], &row.field6))
      return false;
    rows.push_back(std::move(row));
  }
  *table = std::move(rows);
  return true;
}

bool LoadOldTable(FileSystem& fs, const std::string& name, std::vector<OldDictionaryRow>* table) {
  std::vector<Entry> entries;
  if (!ReadEntries(fs, name, &entries)) return false;
  std::vector<OldDictionaryRow> rows;
  for (const Entry& e : entries) {
    OldDictionaryRow row;
    row.name = e[1];
    if (!Number(e[0], &row.code) || !Number(e[5], &row.pattern)) return false;
    rows.push_back(std::move(row));
  }
  *table = std::move(rows);
  return true;
}

}  // namespace

void LoadVer4SoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d) {
  if (!LoadVer4Table(fs, folder + "KISHITU.TXT", &d.Ver4KishituTable)) return;
  // Adjacent exchanges of rows whose names are out of order give this order: stable, ascending.
  std::stable_sort(
      d.Ver4KishituTable.begin(), d.Ver4KishituTable.end(),
      [](const Ver4DictionaryRow& a, const Ver4DictionaryRow& b) { return a.name < b.name; });
  LoadVer4Table(fs, folder + "KONNYU.TXT", &d.Ver4KonnyuTable);
}

void LoadOldSoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d) {
  if (!LoadOldTable(fs, folder + "KISHITU.TXT", &d.OldKishituTable)) return;
  if (!LoadOldTable(fs, folder + "SHITU.TXT", &d.OldShituTable)) return;
  if (!LoadOldTable(fs, folder + "MAJIRI.TXT", &d.OldMajiriTable)) return;
  LoadOldTable(fs, folder + "KONNYU.TXT", &d.OldKonnyuTable);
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
