#include "app/cli/run_batch.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/cli/batch_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/console_ui.h"
#include "app/cli/data_set_outcome.h"
#include "app/cli/dry_run.h"
#include "app/cli/exit_code.h"
#include "app/cli/recording_ui.h"
#include "app/cli/report_place.h"
#include "app/cli/typed_name.h"
#include "app/messages.h"
#include "app/start_up.h"
#include "base/sjis.h"
#include "conversions/conversion_sequence.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/qpro.h"
#include "platform/system_folder.h"

namespace ver4conv {
namespace {

std::string Join(const std::string& folder, const std::string& relative) {
  return relative == "." ? folder : folder + "\\" + relative;
}

// The relative paths of the folders under `root` (Windows form, without its final "\") that hold
// a non-empty X1.txt, sorted; "." for the root itself. The folder `skip` (a destination inside
// the tree) is not entered.
Status FindDataSets(FileSystem& fs, const std::string& root, const std::string& skip,
                    std::vector<std::string>* found) {
  std::vector<std::string> pending = {"."};
  while (!pending.empty()) {
    std::string relative = pending.back();
    pending.pop_back();
    const std::string folder = Join(root, relative) + "\\";
    if (relative != "." && !skip.empty() && fs.SameFile(folder, skip + "\\")) continue;
    // Only looks: opening an empty X1.txt would delete it.
    if (FileSize(fs, folder + "X1.txt") >= 1) found->push_back(relative);
    std::vector<std::string> folders;
    Status s = fs.ListFolders(folder, &folders);
    if (!s.ok()) return s;
    for (const std::string& name : folders)
      pending.push_back(relative == "." ? name : relative + "\\" + name);
  }
  std::sort(found->begin(), found->end());
  return Status();
}

class Progress {
 public:
  explicit Progress(size_t total) : total_(total), bar_(IsTerminal(stderr)) {}

  void Starting(size_t index, const std::string& relative) {
    index_ = index;
    relative_ = relative;
    Draw();
  }
  // What the data set's run shows on its message line besides its busy and success messages:
  // that it waits for the pattern folder's lock, which may take long; the bar would stand still
  // without a word.
  void MessageLine(const std::string& text) {
    if (text.empty() || text == messages::Busy() || text == messages::Success()) return;
    if (bar_) Clear();
    Print(stderr, "    %s\n", DisplayText(text).c_str());
    std::fflush(stderr);
    Draw();
  }
  void Done(size_t index, const DataSetOutcome& outcome) {
    if (bar_) Clear();
    Print(stderr, "[%zu/%zu] %s: %s\n", index + 1, total_,
          DisplayText(outcome.relative_path).c_str(), ResultText(outcome.result));
    std::string why = CheckText(outcome);
    if (outcome.result == DataSetResult::kConverted) why.clear();
    if (why.empty() || why == Texts().check_passed) why = DisplayText(outcome.message);
    if (outcome.result != DataSetResult::kConverted && !why.empty())
      Print(stderr, "    %s\n", why.c_str());
  }

 private:
  void Draw() {
    if (!bar_) return;
    const size_t width = 30, done = total_ == 0 ? width : index_ * width / total_;
    Clear();
    Print(stderr, "[%s%s] %zu/%zu %s", std::string(done, '#').c_str(),
          std::string(width - done, '.').c_str(), index_, total_, DisplayText(relative_).c_str());
    std::fflush(stderr);
  }
  // Blanks over the bar rather than an escape sequence, which not every Windows console reads.
  void Clear() { Print(stderr, "\r%s\r", std::string(79, ' ').c_str()); }

  size_t total_;
  bool bar_;
  size_t index_ = 0;
  std::string relative_;
};

int Fail(const std::string& utf8) {
  Print(stderr, "ver4conv: %s\n", utf8.c_str());
  return kExitFailed;
}

}  // namespace

int RunBatchFromCommandLine(const BatchRequest& request) {
  const CliTexts& texts = Texts();
  std::string cwd = CurrentNativeFolder();
  SystemFolder system = SetUpSystemFolder(request.system_folder, cwd);

  std::string source_root, destination_root, report;
  for (auto [arg, name] : {std::pair{&request.source_root, &source_root},
                           {&request.destination_root, &destination_root},
                           {&request.report, &report}}) {
    std::string error;
    if (arg->empty()) continue;
    if (!TypedName(*arg, cwd, system.drives, name, &error)) {
      Print(stderr, "ver4conv: %s\n", error.c_str());
      return kExitRefused;
    }
    while (!name->empty() && name->back() == '\\') name->pop_back();
  }
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(system.drives);
  if (!fs->IsFolder(source_root + "\\")) {
    Print(stderr, texts.batch_no_source, request.source_root.c_str());
    return kExitRefused;
  }
  // The report goes beside the data sets; written after the run, so it must not be one of them.
  if (report.empty() && !request.dry_run)
    report = destination_root + "\\" + Sjis("変換レポート.csv");

  ConsoleUserInterface console(request.answer, stderr, stdin);
  Platform real{*fs, console, system.windows_name};
  AppState state;
  if (!StartUp(real, state)) return kExitNoSettings;

  std::vector<std::string> data_sets;
  Status s = FindDataSets(*fs, source_root, destination_root, &data_sets);
  if (!s.ok()) return Fail(DisplayText(s.ToString()));
  // A root that holds no data set is most likely a mistyped one: as for a single folder that is
  // not Ver4 data, the run is refused.
  if (data_sets.empty()) {
    Print(stderr, texts.batch_no_data_sets, request.source_root.c_str());
    return kExitRefused;
  }
  for (const std::string& relative : data_sets) {
    if (!report.empty() && ReportLiesIn(report, Join(destination_root, relative))) {
      Print(stderr, texts.report_inside_data_set, DisplayText(report).c_str());
      return kExitUsage;
    }
  }

  // One question for the whole run, before anything is created.
  bool missing = false;
  for (const std::string& relative : data_sets)
    missing = missing || !fs->IsFolder(Join(destination_root, relative) + "\\");
  if (missing && !request.dry_run &&
      !console.AskYesNo(messages::ApplicationTitle(), messages::CreateFolderQuestion()))
    return kExitAnsweredNo;

  DryRunFolder preview;
  std::string run_system = system.windows_name, run_destination = destination_root;
  if (request.dry_run) {
    s = preview.Prepare(*fs, system.drives, state, destination_root);
    if (!s.ok()) return Fail(DisplayText(s.ToString()));
    run_system = preview.system_folder();
    run_destination = preview.destination();
  }
  // Every data set is asked about once above; the command's own question gets that answer.
  RecordingUserInterface ui(nullptr, true);
  Platform platform{*fs, ui, run_system};
  platform.conversion_threads = DefaultConversionThreads();
  AppState run_state;
  if (!StartUp(platform, run_state)) return kExitNoSettings;

  // The data sets run one after another whatever --jobs says: their additions must come out in
  // the order of their relative paths, and one after another they do, byte for byte.
  std::vector<DataSetOutcome> outcomes;
  Progress progress(data_sets.size());
  ui.set_message_line_listener(
      [&progress](const std::string& text) { progress.MessageLine(text); });
  for (size_t i = 0; i < data_sets.size(); ++i) {
    progress.Starting(i, data_sets[i]);
    outcomes.push_back(ConvertDataSet(platform, run_state, ui, Join(source_root, data_sets[i]),
                                      Join(run_destination, data_sets[i]), data_sets[i]));
    progress.Done(i, outcomes.back());
  }

  int status = kExitConverted;
  for (const DataSetOutcome& o : outcomes) {
    if (o.result == DataSetResult::kFailed) status = kExitFailed;
    if (o.result == DataSetResult::kRefused && status == kExitConverted) status = kExitRefused;
  }
  PrintSummary(stdout, outcomes, request.dry_run);
  if (!report.empty()) {
    s = WriteReport(*fs, report, outcomes);
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return kExitFailed;
    }
    Print(stdout, texts.report_written, DisplayText(report).c_str());
  }
  return status;
}

}  // namespace ver4conv
