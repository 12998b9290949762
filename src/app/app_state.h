// What the program keeps for its whole life: the two settings and the reference data read at
// start-up, and the flag that lets the next mouse movement clear the message line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "settings/pattern_tables.h"
#include "settings/soil_dictionaries.h"
#include "soil/dictionary_memo.h"

namespace ver4conv {

struct AppState {
  // Folder names with their final "\" (Shift-JIS); empty means not set.
  std::string Ver4PatternFolder;
  std::string OldPatternFolder;
  SoilDictionaries dictionaries;
  // What is known of the old release's dictionary files, so that the same bytes are not taken
  // apart twice; shared with the runs, whose threads may outlive a front end's state.
  std::shared_ptr<DictionaryMemo> dictionary_memo = std::make_shared<DictionaryMemo>();
  PatternTables pattern_tables;
  int16_t ClearMessagePending = 0;
};

}  // namespace ver4conv
