// What the program keeps for its whole life: the two settings and the reference data read at
// start-up, and the flag that lets the next mouse movement clear the message line.
#pragma once

#include <cstdint>
#include <string>

#include "settings/pattern_tables.h"
#include "settings/soil_dictionaries.h"

namespace ver4conv {

struct AppState {
  // Folder names with their final "\" (Shift-JIS); empty means not set.
  std::string Ver4PatternFolder;
  std::string OldPatternFolder;
  SoilDictionaries dictionaries;
  PatternTables pattern_tables;
  int16_t ClearMessagePending = 0;
};

}  // namespace ver4conv
