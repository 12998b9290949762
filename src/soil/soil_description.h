// Taking a Ver4 soil text apart into the old release's three codes: admixture (MAJIRI.TXT),
// quality (SHITU.TXT) and base soil (KISHITU.TXT), adding to those dictionaries every term they
// lack so that the old release can name the soils of the converted data set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "soil/old_soil_dictionaries.h"

namespace ver4conv {

// The working lists of one record: one or two soil texts in, three codes per text out. Slot 2
// holds "000", "000", "0000" when ComponentCount is 1.
struct SoilDescription {
  std::array<std::string, 2> SoilComponents;
  int16_t ComponentCount = 1;
  std::array<std::string, 2> MajiriCodes;
  std::array<std::string, 2> ShituCodes;
  std::array<std::string, 2> KishituCodes;
};

// The codes found for the soil texts met so far, while the dictionaries gain no entry that could
// change them: a data set names the same few soils layer after layer, and each would be looked
// up again with the same answer. An admixture or a quality added may change what any text finds,
// so it forgets everything then. A base soil added does not: its code (2000 to 4000) lies
// outside the range the lookups search, and its name is one no kept text found among the base
// soils added before (that text would have added it). The codes of a text whose conversion
// added an entry are not kept.
class SoilCodeMemo {
 public:
  using Codes = std::array<std::string, 3>;  // admixture, quality, base soil
  // The codes of `text` when they are known and still hold after the additions `added` (the
  // dictionaries' list, which only grows); null otherwise.
  const Codes* Find(const std::string& text, const std::vector<AddedEntry>& added);
  // Keeps the codes `text` got while the dictionaries' additions were `added`.
  void Keep(const std::string& text, const std::vector<AddedEntry>& added, const Codes& codes);

 private:
  // Enough for the soils of any real data set; a generated one of endless different texts
  // keeps no more.
  static constexpr size_t kMostTexts = 4096;
  // Forgets every text when `added` holds an addition since the last call that may change them.
  void ForgetIfChanged(const std::vector<AddedEntry>& added);
  size_t additions_seen_ = 0;
  std::unordered_map<std::string, Codes> codes_;
};

// Fills the codes of `d`. A component whose text is empty needs no dictionary. Fails when a
// dictionary that a component needs cannot be read or extended. With `memo`, a text converted
// before under the same dictionaries takes the codes it got then.
Status ConvertSoilDescription(OldSoilDictionaries& dictionaries, SoilDescription& d,
                              SoilCodeMemo* memo = nullptr);

}  // namespace ver4conv
