// Any bytes as one or two soil texts (commas, quotes, line ends, control bytes and half
// characters included), converted against the example's old-release dictionaries on the
// in-memory file system. Whatever the texts, and whether the conversion succeeds or not, no line
// of a dictionary is lost, and each dictionary reads back with exactly one more entry per
// addition reported for it, under the code and the name reported.
//
// The first byte chooses one text (even) or two (odd); two texts are split at the first 0xFF
// byte, which no Shift-JIS character holds, so either text may still hold any other byte.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "settings/dictionary_entries.h"
#include "soil/soil_description.h"

namespace {

using ver4conv::DictionaryEntry;
using ver4conv::SoilDictionary;
using ver4conv::fuzz::Check;
using ver4conv::testing::MemoryFileSystem;

constexpr SoilDictionary kDictionaries[] = {SoilDictionary::kMajiri, SoilDictionary::kShitu,
                                            SoilDictionary::kKishitu};

struct Dictionary {
  std::string name;  // Windows form
  std::string bytes;
  std::vector<DictionaryEntry> entries;
};

struct Example {
  MemoryFileSystem fs;
  std::vector<Dictionary> dictionaries;  // in the order of kDictionaries
};

const Example& TheExample() {
  static const Example* example = [] {
    auto* e = new Example;
    e->fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", ver4conv::fuzz::kOldPatternFolder);
    ver4conv::fuzz::CheckSetUp();
    for (SoilDictionary dictionary : kDictionaries) {
      Dictionary d;
      d.name =
          std::string(ver4conv::fuzz::kOldPatternFolder) + ver4conv::DictionaryFileName(dictionary);
      auto bytes = e->fs.Contents(d.name);
      Check(bytes.has_value(), "the example has the dictionary");
      d.bytes = *bytes;
      Check(ver4conv::ReadDictionaryEntries(e->fs, d.name, &d.entries).ok(),
            "the example's dictionary reads");
      e->dictionaries.push_back(std::move(d));
    }
    return e;
  }();
  return *example;
}

// `before` appears in `after` in order.
bool KeepsEveryEntry(const std::vector<DictionaryEntry>& before,
                     const std::vector<DictionaryEntry>& after) {
  size_t next = 0;
  for (const DictionaryEntry& entry : after)
    if (next < before.size() && entry == before[next]) ++next;
  return next == before.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Example& example = TheExample();
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  ver4conv::SoilDescription description;
  size_t split = rest.find('\xFF');
  if ((data[0] & 1) && split != std::string::npos) {
    description.ComponentCount = 2;
    description.SoilComponents = {rest.substr(0, split), rest.substr(split + 1)};
  } else {
    description.SoilComponents[0] = rest;
  }

  std::unique_ptr<MemoryFileSystem> fs = example.fs.Clone();
  ver4conv::OldSoilDictionaries dictionaries(*fs, ver4conv::fuzz::kOldPatternFolder,
                                             "C:\\SYSTEM\\Patdat.ini");
  (void)dictionaries.TakeLock();  // as a run takes it before its first lookup
  // A failure (a range for added entries running full, say) must lose nothing either, so the
  // checks below hold for both outcomes; the additions are written as a run's end writes them,
  // and only when the conversion succeeded.
  if (ver4conv::ConvertSoilDescription(dictionaries, description).ok())
    (void)dictionaries.WriteChanges();

  for (size_t k = 0; k < example.dictionaries.size(); ++k) {
    const Dictionary& before = example.dictionaries[k];
    auto bytes = fs->Contents(before.name);
    Check(bytes.has_value(), "the dictionary is still there");
    Check(ver4conv::fuzz::KeepsEveryLine(before.bytes, *bytes), "no dictionary line is lost");

    std::vector<DictionaryEntry> after;
    Check(ver4conv::ReadDictionaryEntries(*fs, before.name, &after).ok(),
          "the dictionary reads back");
    Check(KeepsEveryEntry(before.entries, after), "every entry reads back as before");
    size_t reported = 0;
    for (const ver4conv::AddedEntry& added : dictionaries.written()) {
      if (added.dictionary != ver4conv::DictionaryFileName(kDictionaries[k])) continue;
      ++reported;
      int with_code = 0;
      for (const DictionaryEntry& entry : after) {
        if (entry[0] != added.code) continue;
        ++with_code;
        Check(entry[1] == added.term, "the reported name is the name read back");
      }
      Check(with_code == 1, "the reported code stands on exactly one entry");
    }
    Check(after.size() == before.entries.size() + reported, "one more entry per reported addition");
  }
  // Nothing but the dictionaries and the lock file is left in their folder (no stray copy of a
  // rewrite).
  std::map<std::string, std::string> left = fs->Snapshot(ver4conv::fuzz::kOldPatternFolder);
  left.erase(ver4conv::kFolderLockFileName);
  Check(left.size() == example.fs.Snapshot(ver4conv::fuzz::kOldPatternFolder).size(),
        "no file is left beside the dictionaries");
  return 0;
}
