// What the conversions of one run share: the destination folder they work in, the one source
// reader, the line counter of the file being converted, and the reference data of start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversions/spare_threads.h"
#include "conversions/ver4_files.h"
#include "platform/file_system.h"
#include "settings/soil_dictionaries.h"
#include "soil/dictionary_memo.h"
#include "soil/soil_description.h"
#include "textio/source_reader.h"

namespace ver4conv {

// The cause of the failure of a run stopped between steps at the user's request; the front end
// tells the user in its own words, never with this text.
inline constexpr char kStoppedCause[] = "stopped on request";

struct ConversionContext {
  ConversionContext(FileSystem& file_system, std::string target_folder_name,
                    const SoilDictionaries& loaded_dictionaries)
      : fs(file_system),
        reader(file_system),
        target_folder(std::move(target_folder_name)),
        dictionaries(loaded_dictionaries) {}

  // The full name of a file of the data set.
  std::string PathOf(const std::string& file_name) const {
    return target_folder + "\\" + file_name;
  }
  // Where a Ver4 file is read: in the source when the run left it there, otherwise in the
  // folder the run converts in.
  std::string Ver4PathOf(const std::string& file_name) const {
    std::string in_source = ver4_files ? ver4_files->SourcePathOf(file_name) : std::string();
    return in_source.empty() ? PathOf(file_name) : in_source;
  }
  // The conversions are done with a Ver4 file: it does not reach the result. One in the source
  // is only left uncopied; the source is never changed.
  Status DropVer4File(const std::string& file_name) {
    if (ver4_files && ver4_files->Consume(file_name)) return Status::Ok();
    return fs.DeleteFile(PathOf(file_name));
  }

  FileSystem& fs;
  SourceReader reader;
  // TargetFolder: the validated destination folder, without its final "\".
  std::string target_folder;
  // LineCounter: the record number written as the first item of an old-release line.
  int line_counter = 0;
  // The Ver4 file being converted and the number of its record last read (from 1), for the
  // notices that name where a value was cut.
  std::string source_name;
  int record_number = 0;

  // The Ver4 files the run reads in the source folder; null when all are in target_folder.
  Ver4Files* ver4_files = nullptr;

  // The tables loaded at start-up; never changed by a run.
  const SoilDictionaries& dictionaries;
  // The old release's pattern folder as read at start-up (with its final "\"; empty when not
  // set), and the system folder for the conversions that read the setting afresh.
  std::string old_pattern_folder;
  std::string system_folder;
  // What the application last knew of the old release's dictionary files, shared by its runs;
  // null when nothing is known (each file is then taken apart as it is read).
  std::shared_ptr<DictionaryMemo> dictionary_memo;
  // Told when the run waits for another run to leave the old pattern folder, and when it goes on.
  FolderWaitListener on_folder_wait;
  // Asked between steps: when it answers true, no further step starts and the run fails with
  // the cause kStoppedCause. Never asked inside a step, so each step's files are whole.
  std::function<bool()> stop_requested;
  // Told the name of each point a run passes that matters to what a kill leaves behind (X1's
  // outputs checked with the lock held, the dictionaries written), for the test hook.
  std::function<void(const char* point)> at_point;
  // Told, on the thread that ran it, the Ver4 file's name ("X4.TXT") of each step of the sequence
  // that succeeded, as soon as it is done: its outputs are final, and may be read while other
  // steps run.
  std::function<void(const char* ver4_name)> after_step;
  // How many threads a conversion may use for work of its own (reading and writing the three
  // dictionaries side by side); more than one only where `fs` may be shared between threads.
  int threads = 1;
  // X1 converts before the run takes the pattern folder's lock, and keeps that work when the
  // lock finds the dictionaries as it read them (ConvertX1): for a run that waits for its turn
  // at the lock behind the runs of a batch beside it.
  bool x1_ahead_of_turn = false;
  // The threads of the run that are done with their own files and help with the pieces of a
  // large one; null when a conversion has only the threads it starts itself.
  SpareThreads* spare_threads = nullptr;
  // The bytes of a piece when a large Ver4 file is converted in pieces side by side; 0 for the
  // usual size. Tests make it small so that small files cross many piece boundaries.
  int64_t piece_size = 0;

  // Things the user should know although the run succeeded (a text cut to fit the old release),
  // one Shift-JIS line each; shown once the run has ended.
  std::vector<std::string> notices;
  // The entries the run added to the old release's dictionaries, in the order they were added.
  std::vector<AddedEntry> added_entries;
};

}  // namespace ver4conv
