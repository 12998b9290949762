// What the program keeps for its whole life: the two settings read at start-up and the flag that
// lets the next mouse movement clear the message line.
#pragma once

#include <cstdint>
#include <string>

namespace ver4conv {

struct AppState {
  // Folder names with their final "\" (Shift-JIS); empty means not set.
  std::string Ver4PatternFolder;
  std::string OldPatternFolder;
  int16_t ClearMessagePending = 0;
};

}  // namespace ver4conv
