// The soil-term dictionaries of both releases as loaded at start-up. Each file holds one entry a
// line, six comma-separated fields; every entry is loaded, however many there are, because the
// old release's KISHITU.TXT grows with every data set converted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "settings/dictionary_entries.h"

namespace ver4conv {

struct Ver4DictionaryRow {
  int16_t code = 0;
  std::string name;
  std::string field3;
  int32_t field5 = 0;
  int16_t field6 = 0;
};

struct OldDictionaryRow {
  std::string name;
  int16_t code = 0;
  int16_t pattern = 0;  // field 6, 0 when blank
};

struct SoilDictionaries {
  std::vector<Ver4DictionaryRow> Ver4KishituTable;  // sorted by name
  std::vector<Ver4DictionaryRow> Ver4KonnyuTable;
  std::vector<OldDictionaryRow> OldKishituTable;
  std::vector<OldDictionaryRow> OldShituTable;
  std::vector<OldDictionaryRow> OldMajiriTable;
  std::vector<OldDictionaryRow> OldKonnyuTable;

  // Why a table stayed empty although its file was to be loaded: the file and the entry that
  // failed. OK when the table loaded or was never asked for (its folder is not set). Start-up
  // says nothing; a conversion that needs the table fails with this instead of converting
  // against an empty one.
  Status Ver4KishituLoad;
  Status Ver4KonnyuLoad;
  Status OldKishituLoad;
  Status OldShituLoad;
  Status OldMajiriLoad;
  Status OldKonnyuLoad;
};

// KISHITU.TXT and KONNYU.TXT of `folder` (Ver4PatternFolder). KISHITU is sorted into ascending
// order of name by Shift-JIS byte values; equal names keep their order.
void LoadVer4SoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d);

// Given the entries of a dictionary that loaded, with the bytes they were read from, once its
// table is filled: they need not be taken apart again by whoever reads the same bytes next.
using KeepDictionaryEntries = std::function<void(const std::string& name, std::string bytes,
                                                 std::vector<DictionaryEntry> entries)>;

// KISHITU.TXT, SHITU.TXT, MAJIRI.TXT and KONNYU.TXT of `folder` (OldPatternFolder), in that order.
// The entries of the first three go to `keep`, when given.
void LoadOldSoilDictionaries(FileSystem& fs, const std::string& folder, SoilDictionaries& d,
                             const KeepDictionaryEntries& keep = nullptr);

// Each table loads on its own: a file that cannot be opened, an entry cut short, or a number
// beyond its column leaves that table empty, records why in its ...Load status, and the other
// tables load as they would without it. Empty lines between entries are passed over.

// The inclusion code of a name: the code of the first row whose name equals `name` exactly, as
// two digits ("05", "12"; 123 gives "23"), or "00" when none matches.
std::string InclusionCode(const std::vector<OldDictionaryRow>& table, const std::string& name);

}  // namespace ver4conv
