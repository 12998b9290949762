#include "app/cli/run_batch.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/cli/batch_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/conversion_pipeline.h"
#include "app/cli/exit_code.h"
#include "app/cli/notice_summary.h"
#include "app/cli/report_place.h"
#include "app/cli/side_by_side.h"
#include "app/cli/text_columns.h"
#include "app/cli/typed_name.h"
#include "app/messages.h"
#include "app/staging_folder.h"
#include "base/sjis.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/qpro.h"
#include "platform/terminal_width.h"

namespace ver4conv {
namespace {

std::string Join(const std::string& folder, const std::string& relative) {
  return relative == "." ? folder : folder + "\\" + relative;
}

// A folder under the source root that is a data set, or that could be one but has a name the
// system cannot give (no Shift-JIS form): that one is refused, never passed over in silence.
struct FoundFolder {
  std::string relative;    // Shift-JIS; for an unnameable folder its parent's, then "\" and
                           // the UTF-8 name, which keeps the sort by the parent's bytes
  std::string unnameable;  // UTF-8, the relative path as shown; empty for a data set
};

// The folders under `root` (Windows form, without its final "\") that hold a non-empty X1.txt,
// "." for the root itself, and those that cannot be named, sorted by the Shift-JIS bytes of the
// relative paths. The folder `skip` (a destination inside the tree) is not entered.
Status FindDataSets(FileSystem& fs, const std::string& root, const std::string& skip,
                    std::vector<FoundFolder>* found) {
  // A destination not there yet is no folder of the tree: each folder would be matched in vain
  // against the names of the folder that is to hold it.
  const bool skipped = !skip.empty() && fs.IsFolder(skip + "\\");
  std::vector<std::string> pending = {"."};
  while (!pending.empty()) {
    std::string relative = pending.back();
    pending.pop_back();
    const std::string folder = Join(root, relative) + "\\";
    if (relative != "." && skipped && fs.SameFile(folder, skip + "\\")) continue;
    // What a run into a sibling destination builds (or left) there is never a data set.
    if (relative != "." && IsWorkFolderName(folder)) continue;
    // Only looks: opening an empty X1.txt would delete it.
    if (FileSize(fs, folder + "X1.txt") >= 1) found->push_back({relative, ""});
    FolderNames folders;
    Status s = fs.ListFolderNames(folder, &folders);
    if (!s.ok()) return s;
    const std::string prefix = relative == "." ? "" : relative + "\\";
    for (const std::string& name : folders.names) pending.push_back(prefix + name);
    for (const std::string& name : folders.unnameable)
      found->push_back({prefix + name, DisplayText(prefix) + name});
  }
  std::sort(found->begin(), found->end(),
            [](const FoundFolder& a, const FoundFolder& b) { return a.relative < b.relative; });
  return Status();
}

DataSetOutcome Unnameable(const FoundFolder& folder) {
  DataSetOutcome outcome;
  outcome.relative_path = folder.relative;
  outcome.shown_path = folder.unnameable;
  outcome.result = DataSetResult::kRefused;
  // The name itself has no Shift-JIS form: the message does not repeat it.
  outcome.message = Sjis(Texts().batch_folder_unnameable);
  return outcome;
}

// The progress bar on a terminal, fitted to its width; a line per data set once it is done.
class Progress {
 public:
  explicit Progress(size_t total)
      : total_(total), bar_(IsTerminal(stderr)), columns_(TerminalColumns(stderr)) {}

  void Starting(size_t index, const std::string& shown_path) {
    index_ = index;
    shown_path_ = shown_path;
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
    Print(stderr, "[%zu/%zu] %s: %s\n", index + 1, total_, ShownPath(outcome).c_str(),
          ResultText(outcome.result));
    std::string why = CheckText(outcome);
    if (outcome.result == DataSetResult::kConverted) why.clear();
    if (why.empty() || why == messages::Report().check_passed) why = DisplayText(outcome.message);
    if (outcome.result != DataSetResult::kConverted && !why.empty())
      Print(stderr, "    %s\n", why.c_str());
    // Counted only: a batch's notices are for the report's detail file.
    if (!outcome.notices.empty())
      Print(stderr, Texts().batch_notices, WithThousands(outcome.notices.size()).c_str());
  }

 private:
  void Draw() {
    if (!bar_) return;
    // One column is kept free: a line that fills the last one wraps on some consoles.
    const int line = std::max(columns_ - 1, 20);
    const size_t width = std::clamp(line / 4, 10, 30);
    const size_t done = total_ == 0 ? width : index_ * width / total_;
    const std::string front = "[" + std::string(done, '#') + std::string(width - done, '.') + "] " +
                              std::to_string(index_) + "/" + std::to_string(total_) + " ";
    Clear();
    Print(stderr, "%s%s", front.c_str(),
          ShortenedInTheMiddle(shown_path_, line - TextColumns(front)).c_str());
    std::fflush(stderr);
  }
  // Blanks over the bar rather than an escape sequence, which not every Windows console reads.
  void Clear() { Print(stderr, "\r%s\r", std::string(std::max(columns_ - 1, 1), ' ').c_str()); }

  size_t total_;
  bool bar_;
  int columns_;
  size_t index_ = 0;
  std::string shown_path_;  // UTF-8
};

// The report goes beside the data sets, and it is written after the run, so it must not lie in
// one of them: when the destination root is a data set itself, it goes beside that root.
bool DefaultReport(const std::string& destination_root, bool root_is_data_set,
                   std::string* report) {
  const std::string name = Sjis("変換レポート.csv");
  if (!root_is_data_set) {
    *report = destination_root + "\\" + name;
    return true;
  }
  size_t last = std::string::npos;
  for (size_t i = 0; i < destination_root.size(); i += sjis::CharLength(destination_root, i))
    if (destination_root[i] == '\\') last = i;
  if (last == std::string::npos) return false;  // the root of a drive: nothing lies beside it
  *report =
      destination_root.substr(0, last) + "\\" + destination_root.substr(last + 1) + "_" + name;
  return true;
}

}  // namespace

int RunBatchFromCommandLine(const ConversionRequest& request) {
  const CliTexts& texts = Texts();
  ConversionPipeline pipeline(request.options);
  std::string source_root, destination_root, report;
  for (auto [arg, name] : {std::pair{&request.source, &source_root},
                           {&request.destination, &destination_root},
                           {&request.report, &report}}) {
    if (arg->empty()) continue;
    if (!pipeline.Name(*arg, name)) return kExitRefused;
    if (name != &report) *name = WithoutFinalBackslash(*name);
  }
  int status = pipeline.StartUp();
  if (status != kExitConverted) return status;
  FileSystem& fs = pipeline.fs();
  if (!fs.IsFolder(source_root + "\\")) {
    Print(stderr, texts.batch_no_source, request.source.c_str());
    return kExitRefused;
  }

  std::vector<FoundFolder> found;
  Status s = FindDataSets(fs, source_root, destination_root, &found);
  if (!s.ok()) {
    Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
    return kExitFailed;
  }
  // A root that holds no data set is most likely a mistyped one: as for a single folder that is
  // not Ver4 data, the run is refused.
  if (found.empty()) {
    Print(stderr, texts.batch_no_data_sets, request.source.c_str());
    return kExitRefused;
  }
  std::vector<std::string> destinations;
  bool root_is_data_set = false;
  for (const FoundFolder& folder : found) {
    if (!folder.unnameable.empty()) continue;
    destinations.push_back(Join(destination_root, folder.relative));
    root_is_data_set = root_is_data_set || folder.relative == ".";
  }
  // A preview writes a report only where it is asked to.
  if (report.empty() && !request.options.dry_run &&
      !DefaultReport(destination_root, root_is_data_set, &report)) {
    Print(stderr, texts.report_no_default_place, DisplayText(destination_root).c_str());
    return kExitUsage;
  }
  if (!report.empty()) {
    status = pipeline.CheckReportPlace(report, destination_root, destinations);
    if (status != kExitConverted) return status;
  }

  // One question for the whole run, before anything is created.
  bool missing = false;
  for (const std::string& destination : destinations)
    missing = missing || !fs.IsFolder(destination + "\\");
  pipeline.console().set_question_detail(Format(texts.question_creates_data_sets,
                                                DisplayText(destination_root),
                                                std::to_string(destinations.size())));
  // A preview creates nothing, yet says what --no would make of the run.
  if (missing && (!request.options.dry_run || request.options.answer) &&
      !pipeline.console().AskYesNo(messages::ApplicationTitle(), messages::CreateFolderQuestion()))
    return kExitAnsweredNo;

  status = pipeline.Prepare(destination_root, false);
  if (status != kExitConverted) return status;
  // The data sets come out as one after another in the order of their relative paths, byte for
  // byte, whatever --jobs says: side by side, each waits for those before it only to look up and
  // add its soil terms.
  std::vector<DataSetOutcome> outcomes;
  Progress progress(found.size());
  auto shown_path = [&found](size_t i) {
    return found[i].unnameable.empty() ? DisplayText(found[i].relative) : found[i].unnameable;
  };
  std::vector<BatchItem> items;
  for (const FoundFolder& folder : found) {
    BatchItem item{Join(source_root, folder.relative), Join(destination_root, folder.relative),
                   folder.relative, nullptr};
    if (!folder.unnameable.empty())
      item.outcome_without_run = [&folder] { return Unnameable(folder); };
    items.push_back(std::move(item));
  }
  const BatchListener listener{
      [&](size_t i) { progress.Starting(i, shown_path(i)); },
      [&](size_t, const std::string& text) { progress.MessageLine(text); },
      [&](size_t i, const DataSetOutcome& outcome) { progress.Done(i, outcome); }};
  if (request.jobs <= 1 || found.size() <= 1 ||
      !ConvertSideBySide(pipeline, items, static_cast<size_t>(request.jobs), listener, &outcomes)) {
    pipeline.recording().set_message_line_listener(
        [&progress](const std::string& text) { progress.MessageLine(text); });
    for (size_t i = 0; i < items.size(); ++i) {
      const BatchItem& item = items[i];
      listener.starting(i);
      outcomes.push_back(item.outcome_without_run
                             ? item.outcome_without_run()
                             : pipeline.Convert(item.source, item.destination, item.relative_path));
      listener.done(i, outcomes.back());
      // Stopped by the user: the data sets done so far are summed up and reported below.
      if (outcomes.back().result == DataSetResult::kInterrupted) break;
    }
  }
  return pipeline.Finish(outcomes, report, true);
}

}  // namespace ver4conv
