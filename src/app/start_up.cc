#include "app/start_up.h"

#include "app/messages.h"
#include "settings/pattern_folder_settings.h"
#include "soil/dictionary_memo.h"

namespace ver4conv {

bool StartUp(Platform& platform, AppState& state) {
  // Ignored on purpose: an unreadable settings file counts as no setting, and start-up says so.
  (void)ReadVer4PatternFolder(platform.fs, platform.system_folder, &state.Ver4PatternFolder);
  if (state.Ver4PatternFolder.empty()) {
    platform.ui.ShowMessage(MessageKind::kPlain, messages::ApplicationTitle(),
                            messages::NoPatdatSetting());
    return false;
  }
  state.ClearMessagePending = 0;
  LoadVer4SoilDictionaries(platform.fs, state.Ver4PatternFolder, state.dictionaries);
  // Ignored on purpose: start-up loads what it can in silence; the tables stay empty.
  (void)LoadPatternTables(platform.fs, state.Ver4PatternFolder, state.pattern_tables);
  // Ignored on purpose: without the old release's folder the conversions that need it say so.
  (void)ReadOldPatternFolder(platform.fs, platform.system_folder, &state.OldPatternFolder);
  // The entries of the soil dictionaries are kept for the first run's X1, which reads the files
  // again under the folder's lock and need not take them apart again when they are unchanged.
  if (!state.OldPatternFolder.empty())
    LoadOldSoilDictionaries(
        platform.fs, state.OldPatternFolder, state.dictionaries,
        [&state](const std::string& name, std::string bytes, std::vector<DictionaryEntry> entries) {
          state.dictionary_memo->KeepEntries(name, std::move(bytes), std::move(entries));
        });
  return true;
}

}  // namespace ver4conv
