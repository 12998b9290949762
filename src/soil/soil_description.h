// Taking a Ver4 soil text apart into the old release's three codes: admixture (MAJIRI.TXT),
// quality (SHITU.TXT) and base soil (KISHITU.TXT), adding to those dictionaries every term they
// lack so that the old release can name the soils of the converted data set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// Fills the codes of `d`. A component whose text is empty needs no dictionary. Fails when a
// dictionary that a component needs cannot be read or extended.
Status ConvertSoilDescription(OldSoilDictionaries& dictionaries, SoilDescription& d);

}  // namespace ver4conv
