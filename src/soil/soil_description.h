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

#include "platform/file_system.h"
#include "settings/dictionary_entries.h"
#include "soil/dictionary_addition.h"

namespace ver4conv {

// A dictionary entry added during a run, for the report.
struct AddedEntry {
  std::string dictionary;  // "KISHITU.TXT"
  std::string code;
  std::string term;
};

// Told when the run starts waiting for another run to leave the old pattern folder (`waiting`
// true) and when it goes on (false); `folder` is the folder as set, with its final "\".
using FolderWaitListener = std::function<void(const std::string& folder, bool waiting)>;

// The old release's dictionaries as the soil conversion sees them: read afresh at every lookup,
// so that each lookup finds the entries added before it.
//
// Several users may convert at once against one pattern folder. From the first lookup until it
// is destroyed, this object holds the folder's lock, so that no other run extends a dictionary
// between this run's lookups and its additions: no addition is lost and no code is handed out
// twice. A run that finds the folder held waits for it. When the lock cannot be taken (a
// read-only folder) the lookups still work, but no term can be added.
class OldSoilDictionaries {
 public:
  // `folder` is OldPatternFolder (with its final "\"), empty when not set; `settings_file` names
  // the file that should have set it, for the message when it is needed.
  OldSoilDictionaries(FileSystem& fs, std::string folder, std::string settings_file,
                      FolderWaitListener on_wait = {})
      : fs_(fs),
        folder_(std::move(folder)),
        settings_file_(std::move(settings_file)),
        on_wait_(std::move(on_wait)) {}

  Status Entries(SoilDictionary dictionary, std::vector<DictionaryEntry>* entries);
  Status Add(SoilDictionary dictionary, const std::string& term, std::string* code);

  const std::vector<AddedEntry>& added() const { return added_; }

 private:
  Status CheckFolder() const;
  // Takes the folder's lock on the first call; the result of that attempt on every call.
  const Status& Lock();

  FileSystem& fs_;
  std::string folder_;
  std::string settings_file_;
  FolderWaitListener on_wait_;
  std::vector<AddedEntry> added_;
  bool lock_tried_ = false;
  Status lock_status_;
  std::unique_ptr<FolderLock> lock_;
};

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
