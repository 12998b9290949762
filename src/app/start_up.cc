#include "app/start_up.h"

#include "app/messages.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {

bool StartUp(Platform& platform, AppState& state) {
  state.Ver4PatternFolder = ReadVer4PatternFolder(platform.fs, platform.system_folder);
  if (state.Ver4PatternFolder.empty()) {
    platform.ui.ShowMessage(MessageKind::kPlain, messages::ApplicationTitle(),
                            messages::NoPatdatSetting());
    return false;
  }
  state.ClearMessagePending = 0;
  LoadVer4SoilDictionaries(platform.fs, state.Ver4PatternFolder, state.dictionaries);
  LoadPatternTables(platform.fs, state.Ver4PatternFolder, state.pattern_tables);
  state.OldPatternFolder = ReadOldPatternFolder(platform.fs, platform.system_folder);
  if (!state.OldPatternFolder.empty())
    LoadOldSoilDictionaries(platform.fs, state.OldPatternFolder, state.dictionaries);
  return true;
}

}  // namespace ver4conv
