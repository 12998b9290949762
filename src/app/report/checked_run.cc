#include "app/report/checked_run.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "app/pattern_settings_writer.h"
#include "app/report/run_report.h"
#include "base/trim.h"
#include "conversions/out_of_memory.h"
#include "platform/encoding.h"
#include "textio/file_lines.h"

namespace ver4conv {
namespace {

// The hooks capture this call's locals: they must not outlive it, however it ends.
class HooksCleared {
 public:
  explicit HooksCleared(ExecuteCommand& command) : command_(command) {}
  ~HooksCleared() {
    command_.set_after_conversion(nullptr);
    command_.set_before_leaving_staging(nullptr);
    command_.set_after_x1(nullptr);
    command_.set_after_step(nullptr);
  }

 private:
  ExecuteCommand& command_;
};

}  // namespace

ExecuteResult RunCheckedConversion(Platform& platform, const AppState& state,
                                   ExecuteCommand& command, const std::string& source,
                                   const std::string& destination, DataSetOutcome* outcome) {
  HooksCleared cleared(command);
  // Counted from the source, which is only read. The files that the conversions read whole were
  // counted as they were read; only the others are read here, once the conversions are done or
  // the run has ended without them. A count that cannot be made leaves the line counts
  // unchecked; the run reports the cause.
  const std::string source_folder = WithFinalBackslash(TrimBlanks(source));
  bool records_counted = false;
  auto counted = [&] {
    if (records_counted || !platform.fs.IsFolder(source_folder)) return;
    records_counted = true;
    // Memory that runs out while counting leaves the counts unknown too.
    Status s = FailingWhenOutOfMemory("", [&] {
      return CountVer4Records(platform.fs, source_folder, &outcome->records,
                              platform.conversion_threads, command.records_read());
    });
    if (!s.ok()) outcome->records.clear();
  };
  // The first record of each code of N1A.txt, when the check has read them.
  std::map<std::pair<std::string, std::string>, int> first_records;
  bool first_records_read = false, records_known = false;
  // X1's outputs are read as soon as X1 is done, beside the conversions still running, when
  // the file system may be shared between threads (or the run has but one).
  std::optional<CodeFilesCheck> x1_outputs;
  const bool early = platform.conversion_threads <= 1 || platform.fs.SafeForThreads();
  command.set_after_x1([&](const std::string& folder) {
    if (!early) return;
    // Memory that runs out here leaves them to the check after the conversions.
    try {
      CodeFilesCheck read;
      CheckCodeFiles(platform.fs, folder, state.OldPatternFolder,
                     std::min(2, platform.conversion_threads), &read, state.dictionary_memo.get());
      x1_outputs = std::move(read);
    } catch (const std::bad_alloc&) {
      x1_outputs.reset();
    }
  });
  // The lines of the other conversions' outputs, counted on the thread that wrote them as soon as
  // each conversion is done, while X1 and the rest still run, instead of one after another once
  // all are done (-1: the output is not there). One that cannot be counted here is left to the
  // check, which reports why.
  std::mutex counted_mutex;
  std::map<std::string, int> counted_lines;
  command.set_after_step([&](const std::string& folder, const char* ver4_name) {
    if (!early || std::string_view(ver4_name) == "X1.TXT") return;
    const auto& layouts = Ver4FileLayouts();
    auto layout = std::find_if(layouts.begin(), layouts.end(), [&](const Ver4FileLayout& l) {
      return std::string_view(l.ver4_name) == ver4_name;
    });
    if (layout == layouts.end()) return;
    // Memory that runs out here leaves the counts to the check.
    try {
      std::map<std::string, int> counted;
      for (const char* output : layout->outputs) {
        const std::string path = folder + output;
        int lines = -1;
        if (platform.fs.FileLength(path) >= 0 && !CountLinesOfFile(platform.fs, path, &lines).ok())
          continue;
        counted[output] = lines;
      }
      std::lock_guard<std::mutex> lock(counted_mutex);
      counted_lines.insert(counted.begin(), counted.end());
    } catch (const std::bad_alloc&) {
    }
  });
  // Checked inside the command on the folder the run converted in, before the result is moved
  // into place and before the success message: a data set whose codes or line counts do not
  // hold is a failed run that leaves the destination as it was.
  auto check = [&](const std::string& folder) -> Status {
    counted();
    RunCheck checked;
    // Every conversion is done: the counts are no longer added to.
    Status s = CheckRunResult(platform.fs, folder, state.OldPatternFolder, outcome->records,
                              platform.conversion_threads, x1_outputs ? &*x1_outputs : nullptr,
                              &checked, &counted_lines, state.dictionary_memo.get());
    outcome->lines = std::move(checked.lines);
    if (checked.first_records_known) {
      first_records = std::move(checked.first_records);
      first_records_read = true;
    }
    if (!s.ok()) return s;
    outcome->check = std::move(checked.check);
    outcome->checked = true;
    if (outcome->check.passed()) return Status::Ok();
    std::string cause;
    if (!Utf8ToSjis(CheckText(*outcome), &cause).ok()) cause = Sjis("検査に通りませんでした");
    return Status::Error(folder, cause);
  };
  // Memory that runs out in the check fails the run, which still lists what it added.
  command.set_after_conversion([&](const std::string& folder) {
    return FailingWhenOutOfMemory(folder, [&] { return check(folder); });
  });
  // The soil terms are added only by the X1 conversion, and its N1A.txt has a line per record:
  // the first line holding a new code names the record that brought its term. Read where the
  // run built its result, the last moment it is there, so that a failed run's additions are
  // named too; a run that failed before writing it leaves the records unknown.
  command.set_before_leaving_staging([&](const std::string& folder) {
    // The check has read them already, unless it did not run.
    records_known =
        !command.added_entries().empty() &&
        (first_records_read || FirstRecordsOfCodes(platform.fs, folder, &first_records).ok());
  });
  ExecuteResult result = command.Run(source, destination);
  counted();
  outcome->added = command.added_entries();
  outcome->added_for_record.assign(outcome->added.size(), 0);
  if (records_known) {
    for (size_t i = 0; i < outcome->added.size(); ++i) {
      auto found = first_records.find(
          {outcome->added[i].dictionary, DictionaryCodeKey(outcome->added[i].code)});
      if (found != first_records.end()) outcome->added_for_record[i] = found->second;
    }
  }
  return result;
}

}  // namespace ver4conv
