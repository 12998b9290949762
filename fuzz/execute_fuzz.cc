// A whole conversion of the bundled example on the in-memory file system, with one of its files
// (chosen by the first byte) holding the rest of the input instead. Whatever the file holds, the
// run ends either with the success message or with an error box naming a file, never both; the
// source folder is only read; and the old-release dictionaries keep every line they had, growing
// by exactly the entries the run reported.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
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
using ver4conv::testing::MemoryFileSystem;
namespace fuzz = ver4conv::fuzz;

const char kDestination[] = "C:\\OUT";  // missing: the run makes it, after its question
const char* const kDictionaryNames[] = {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"};

struct Example {
  MemoryFileSystem fs;
  // The state that start-up leaves, loaded once: start-up reads only the settings and pattern
  // folders, which no input changes.
  ver4conv::AppState state;
  std::map<std::string, std::string> site;          // by name as spelt
  std::map<std::string, std::string> old_patterns;  // by name as spelt
  std::vector<std::string> site_names;
  std::map<std::string, std::vector<ver4conv::DictionaryEntry>> entries;  // by dictionary
  std::string success_line;
  std::string error_text;  // what an error box says before the failing file
};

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
    for (const auto& [name, bytes] : e->site) e->site_names.push_back(name);
    for (const char* name : kDictionaryNames)
      Check(ver4conv::ReadDictionaryEntries(e->fs, fuzz::kOldPatternFolder + std::string(name),
                                            &e->entries[name])
                .ok(),
            "the example's dictionary reads");
    e->success_line = "line|" + ver4conv::DisplayText(ver4conv::messages::Success());
    e->error_text = ver4conv::DisplayText(ver4conv::messages::ConversionError()) + "\n";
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
  if (size == 0) return 0;
  const Example& example = TheExample();
  const std::string& replaced = example.site_names[data[0] % example.site_names.size()];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::unique_ptr<MemoryFileSystem> fs = example.fs.Clone();
  const std::string source = std::string(fuzz::kSiteFolder) + "\\";
  fs->AddFile(source + replaced, bytes);
  fuzz::CheckSetUp();
  std::map<std::string, std::string> site = example.site;
  site[replaced] = bytes;

  ver4conv::testing::FakeUserInterface ui;
  ver4conv::Platform platform{*fs, ui, fuzz::kSystemFolder};
  ver4conv::AppState state = example.state;
  ver4conv::ExecuteCommand command(platform, state);
  const ver4conv::ExecuteResult result = command.Run(fuzz::kSiteFolder, kDestination);

  Check(fs->Snapshot(fuzz::kSiteFolder) == site, "the source folder is only read");
  const std::vector<std::string>& events = ui.events;
  const bool success_shown =
      std::find(events.begin(), events.end(), example.success_line) != events.end();
  switch (result) {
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
      break;
    }
    case ver4conv::ExecuteResult::kRefused:
      // Only an empty X1.TXT can be refused here: it is no Ver4 data set.
      Check(replaced == "X1.TXT" && bytes.empty(), "the example's names are never refused");
      Check(!success_shown, "a refusal never shows the success message");
      Check(!fs->IsFolder(kDestination), "a refused run makes no folder");
      break;
    case ver4conv::ExecuteResult::kBusy:
      Check(false, "a lone run is never busy");
  }

  const std::map<std::string, std::string> old_after = fs->Snapshot(fuzz::kOldPatternFolder);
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
    Check(
        after.size() == example.entries.at(name).size() + CountAdded(command.added_entries(), name),
        "one more entry per reported addition");
  }
  return 0;
}
