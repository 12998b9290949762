// A whole conversion of the bundled example on the in-memory file system, with one of its files
// holding the fuzz input instead, and optionally one file-system call of the run failed. Whatever
// the file holds and whichever call fails, the run ends either with the success message or with
// an error box naming a file, never both; the source folder is only read; no Ver4 file is deleted
// while an output is not safely written; and the old-release dictionaries keep every line they
// had, growing by exactly the entries the run reported.
//
// The input: byte 0 chooses the file (in name order); bytes 1 and 2 a call to fail (0: none,
// else the n-th reporting call of the run, counted round the number a clean run makes); the rest
// is the file's content. fuzz/seeds/execute_fuzz holds each file of the example at its own slot.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/execute_command.h"
#include "app/messages.h"
#include "app/start_up.h"
#include "fuzz_support.h"
#include "platform/encoding.h"
#include "settings/dictionary_entries.h"
#include "support/fake_ui.h"

namespace {

using ver4conv::fuzz::Check;
using ver4conv::testing::FsCall;
using ver4conv::testing::FsOperation;
using ver4conv::testing::MemoryFileSystem;
namespace fuzz = ver4conv::fuzz;

const char kDestination[] = "C:\\OUT";  // missing: the run makes it, after its question
const char* const kDictionaryNames[] = {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"};

// For the names of the example, which are all ASCII.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct Example {
  MemoryFileSystem fs;
  // The state that start-up leaves, loaded once: start-up reads only the settings and pattern
  // folders, which no input changes.
  ver4conv::AppState state;
  std::map<std::string, std::string> site;          // by name as spelt
  std::map<std::string, std::string> old_patterns;  // by name as spelt
  std::vector<std::string> site_names;
  std::set<std::string> ver4_names;                                       // upper case
  std::map<std::string, std::vector<ver4conv::DictionaryEntry>> entries;  // by dictionary
  int64_t clean_calls = 0;  // the reporting calls of a run of the example as it is
  std::string success_line;
  std::string error_text;  // what an error box says before the failing file
};

struct Outcome {
  ver4conv::ExecuteResult result;
  std::vector<std::string> events;
  std::vector<ver4conv::AddedEntry> added;
  std::vector<FsCall> injected;
  int64_t calls = 0;
  bool unsafe_deletion = false;
};

// One run on `fs`, the n-th reporting call failed when n > 0.
Outcome Run(MemoryFileSystem& fs, const Example& example, int64_t n) {
  if (n > 0)
    fs.AddFault(ver4conv::testing::Fault::NthCall(n, ver4conv::testing::OperationSet::Reporting()));
  Outcome outcome;
  const std::string destination = Upper(kDestination) + "\\";
  fs.set_observer([&](const FsCall& call) {
    if (call.operation != FsOperation::kDeleteFile || !call.status.ok()) return;
    std::string name = Upper(call.name);
    if (name.rfind(destination, 0) != 0 ||
        !example.ver4_names.count(name.substr(destination.size())))
      return;
    for (const ver4conv::testing::WriterRecord& writer : fs.writers())
      if (!writer.closed || writer.failed) outcome.unsafe_deletion = true;
  });
  ver4conv::testing::FakeUserInterface ui;
  ver4conv::Platform platform{fs, ui, fuzz::kSystemFolder};
  ver4conv::AppState state = example.state;
  ver4conv::ExecuteCommand command(platform, state);
  outcome.result = command.Run(fuzz::kSiteFolder, kDestination);
  // The checks read the dictionaries too; a fault left armed would fail them instead of the run.
  fs.ClearFaults();
  fs.set_observer(nullptr);
  outcome.events = std::move(ui.events);
  outcome.added = command.added_entries();
  for (const FsCall& call : fs.journal()) {
    if (ver4conv::testing::OperationSet::Reporting().Has(call.operation)) ++outcome.calls;
    if (call.injected) outcome.injected.push_back(call);
  }
  return outcome;
}

const Example& TheExample() {
  static const Example* example = [] {
    auto* e = new Example;
    fuzz::LoadExample(e->fs);
    ver4conv::testing::FakeUserInterface ui;
    ver4conv::Platform platform{e->fs, ui, fuzz::kSystemFolder};
    Check(ver4conv::StartUp(platform, e->state), "the example starts up");
    Check(!e->state.OldPatternFolder.empty(), "the old pattern folder is set");
    e->site = e->fs.Snapshot(fuzz::kSiteFolder);
    e->old_patterns = e->fs.Snapshot(fuzz::kOldPatternFolder);
    for (const auto& [name, bytes] : e->site) {
      e->site_names.push_back(name);
      e->ver4_names.insert(Upper(name));
    }
    for (const char* name : kDictionaryNames)
      Check(ver4conv::ReadDictionaryEntries(e->fs, fuzz::kOldPatternFolder + std::string(name),
                                            &e->entries[name])
                .ok(),
            "the example's dictionary reads");
    e->success_line = "line|" + ver4conv::DisplayText(ver4conv::messages::Success());
    e->error_text = ver4conv::DisplayText(ver4conv::messages::ConversionError()) + "\n";
    std::unique_ptr<MemoryFileSystem> fs = e->fs.Clone();
    e->clean_calls = Run(*fs, *e, 0).calls;
    Check(e->clean_calls > 0, "the example's run makes calls");
    return e;
  }();
  return *example;
}

size_t CountAdded(const std::vector<ver4conv::AddedEntry>& added, const std::string& dictionary) {
  return std::count_if(added.begin(), added.end(), [&](const ver4conv::AddedEntry& entry) {
    return entry.dictionary == dictionary;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Example& example = TheExample();
  const std::string& replaced = example.site_names[data[0] % example.site_names.size()];
  const int64_t fault = data[1] << 8 | data[2];
  const int64_t n = fault == 0 ? 0 : (fault - 1) % example.clean_calls + 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);

  std::unique_ptr<MemoryFileSystem> fs = example.fs.Clone();
  fs->AddFile(std::string(fuzz::kSiteFolder) + "\\" + replaced, bytes);
  fuzz::CheckSetUp();
  std::map<std::string, std::string> site = example.site;
  site[replaced] = bytes;

  const Outcome run = Run(*fs, example, n);

  Check(fs->Snapshot(fuzz::kSiteFolder) == site, "the source folder is only read");
  Check(!run.unsafe_deletion, "no Ver4 file is deleted before its outputs are safely written");
  const std::vector<std::string>& events = run.events;
  const bool success_shown =
      std::find(events.begin(), events.end(), example.success_line) != events.end();
  switch (run.result) {
    case ver4conv::ExecuteResult::kSuccess:
      Check(!events.empty() && events.back() == example.success_line,
            "a success ends with the success message");
      for (const std::string& event : events)
        Check(event.rfind("exclamation|", 0) != 0, "a success shows no error box");
      break;
    case ver4conv::ExecuteResult::kFailed: {
      Check(!success_shown, "a failure never shows the success message");
      Check(!events.empty() && events.back().rfind("exclamation|", 0) == 0,
            "a failure ends with an error box");
      size_t text = events.back().find(example.error_text);
      Check(text != std::string::npos, "the error box says the conversion failed");
      const std::string error = events.back().substr(text + example.error_text.size());
      Check(error.rfind("C:\\", 0) == 0 && error.find(": ") != std::string::npos,
            "the error box names the file and the cause");
      // The file that holds the input may be refused for what it holds (text that is not
      // Shift-JIS) before the failed call's file is reached.
      if (run.injected.size() == 1)
        Check(
            error.find(ver4conv::DisplayText(run.injected[0].status.file())) != std::string::npos ||
                Upper(error).find("\\" + Upper(replaced) + ": ") != std::string::npos,
            "the error box names the file whose call failed, or the file of the input");
      break;
    }
    case ver4conv::ExecuteResult::kRefused:
      // Only an empty X1.TXT, which is no Ver4 data set, or a failed look at the destination
      // can stop the run before it starts.
      Check((replaced == "X1.TXT" && bytes.empty()) || !run.injected.empty(),
            "the example's names are never refused");
      Check(!success_shown, "a refusal never shows the success message");
      break;
    case ver4conv::ExecuteResult::kBusy:
      Check(false, "a lone run is never busy");
  }

  std::map<std::string, std::string> old_after = fs->Snapshot(fuzz::kOldPatternFolder);
  old_after.erase(ver4conv::kFolderLockFileName);  // the lock file stays, as it must
  Check(old_after.size() == example.old_patterns.size(), "nothing is left beside the dictionaries");
  for (const auto& [name, before] : example.old_patterns) {
    auto after = old_after.find(name);
    Check(after != old_after.end(), "no old pattern file is lost");
    Check(fuzz::KeepsEveryLine(before, after->second), "no dictionary line is lost");
  }
  for (const char* name : kDictionaryNames) {
    std::vector<ver4conv::DictionaryEntry> after;
    Check(ver4conv::ReadDictionaryEntries(*fs, fuzz::kOldPatternFolder + std::string(name), &after)
              .ok(),
          "the dictionary reads back");
    Check(after.size() == example.entries.at(name).size() + CountAdded(run.added, name),
          "one more entry per reported addition");
  }
  return 0;
}
