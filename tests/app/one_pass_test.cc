// A run reads its Ver4 files where they lie in the source and copies only the files it does not
// convert. Its result must be the one that copying every file and converting the copies in
// place gives, in every case where a Ver4 file stays in the result, and the source is only read.
#include <gtest/gtest.h>

#include <functional>

#include "app/execute_command.h"
#include "app/start_up.h"
#include "conversions/ver4_files.h"
#include "support/fake_ui.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::FsOperation;
using testing::MemoryFileSystem;

const char kSource[] = "C:\\SITE";
const char kDestination[] = "C:\\OUT";
const char kStaging[] = "C:\\OUT.ver4conv-staging\\";

// Copies every plain file, as the run did before it read its Ver4 files in the source: the run
// then converts the copies in its staging folder and deletes them there.
class CopyingEverything : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Status CopyPlainFiles(const std::string& a, const std::string& b, std::vector<std::string>* l,
                        FilesLeftInPlace* left = nullptr) override {
    if (left) left->names.clear();
    return ForwardingFileSystem::CopyPlainFiles(a, b, l, nullptr);
  }
};

struct Outcome {
  ExecuteResult result = ExecuteResult::kFailed;
  std::vector<std::string> events;
  std::map<std::string, std::string> destination;
  std::map<std::string, std::string> source;
};

Outcome RunOn(MemoryFileSystem& memory, FileSystem& fs, int threads) {
  testing::FakeUserInterface ui;
  Platform platform{fs, ui, "C:\\SYSTEM"};
  platform.conversion_threads = threads;
  AppState state;
  Outcome outcome;
  if (!StartUp(platform, state)) return outcome;
  ExecuteCommand command(platform, state);
  outcome.result = command.Run(kSource, kDestination);
  outcome.events = ui.events;
  outcome.destination = memory.Snapshot(kDestination);
  outcome.source = memory.Snapshot(kSource);
  return outcome;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

std::string LeafOf(const std::string& name) { return name.substr(name.rfind('\\') + 1); }

void LoadExample(MemoryFileSystem& fs, bool pattern_folder_set) {
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/site", kSource);
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
  fs.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
  fs.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
  if (pattern_folder_set)
    fs.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
}

// Gives the file another spelling, or removes it (`to` empty).
void Respell(MemoryFileSystem& fs, const std::string& from, const std::string& to) {
  std::string path = std::string(kSource) + "\\" + from;
  std::optional<std::string> bytes = fs.Contents(path);
  ASSERT_TRUE(bytes.has_value()) << from;
  ASSERT_TRUE(fs.DeleteFile(path).ok());
  if (!to.empty()) fs.AddFile(std::string(kSource) + "\\" + to, *bytes);
}

TEST(OnePassTest, GivesTheResultOfConvertingCopiesAndOnlyReadsTheSource) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> set_up;
  } cases[] = {
      {"the example", [](MemoryFileSystem& fs) { LoadExample(fs, true); }},
      {"files left, emptied and spelt in other cases",
       [](MemoryFileSystem& fs) {
         LoadExample(fs, true);
         Respell(fs, "X7.TXT", "x7.txt");
         Respell(fs, "K100.TXT", "k100.Txt");
         Respell(fs, "titl02.txt", "TITL02.TXT");
         fs.AddFile("C:\\SITE\\R35.TXT", "");     // empty: dropped
         fs.AddFile("C:\\SITE\\titl03.txt", "");  // empty: dropped
         fs.AddFile("C:\\SITE\\X5.hed", "");      // empty companion: stays
         fs.AddFile("C:\\SITE\\x5.HD2", "hd2\r\n");
         fs.AddFile("C:\\SITE\\cnt.txt", "\r\n\r\n\r\n\r\n20\r\n40\r\n");  // kept as it is
         fs.AddFile("C:\\SITE\\N4.txt", "stale output\r\n");  // replaced by X4's output
         fs.AddFile("C:\\SITE\\X99.TXT", "no conversion\r\n");
         fs.AddFile("C:\\SITE\\memo.txt", "memo");
       }},
      {"an empty count file is replaced",
       [](MemoryFileSystem& fs) {
         LoadExample(fs, true);
         fs.AddFile("C:\\SITE\\Cnt.Txt", "");
       }},
      {"companions of an X5.TXT that is not there",
       [](MemoryFileSystem& fs) {
         LoadExample(fs, true);
         Respell(fs, "X5.TXT", "");
         fs.AddFile("C:\\SITE\\X5.hd2", "hd2\r\n");
       }},
      {"X6.TXT left for want of the pattern folder",
       [](MemoryFileSystem& fs) {
         LoadExample(fs, false);
         fs.AddFile("C:\\SITE\\X1.TXT", "1,1.50,,\r\n");  // no soil text: no dictionary needed
         Respell(fs, "X6.TXT", "x6.TXT");
       }},
  };
  for (const Case& c : cases) {
    for (int threads : {1, 4}) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(threads) + " threads");
      MemoryFileSystem base;
      c.set_up(base);
      const std::map<std::string, std::string> source = base.Snapshot(kSource);

      std::unique_ptr<MemoryFileSystem> copied = base.Clone();
      CopyingEverything copying(*copied);
      Outcome expected = RunOn(*copied, copying, threads);
      ASSERT_EQ(expected.result, ExecuteResult::kSuccess)
          << ::testing::PrintToString(expected.events);

      std::unique_ptr<MemoryFileSystem> memory = base.Clone();
      Outcome got = RunOn(*memory, *memory, threads);
      EXPECT_EQ(got.result, expected.result);
      EXPECT_EQ(got.events, expected.events);
      EXPECT_EQ(got.destination, expected.destination);
      EXPECT_EQ(got.source, source);

      for (const testing::FsCall& call : memory->journal()) {
        // Nothing in the source is written, emptied, respelt or removed.
        bool changes = call.operation == FsOperation::kNewWritableFile ||
                       call.operation == FsOperation::kDeleteFile ||
                       call.operation == FsOperation::kReplaceFile;
        EXPECT_FALSE(changes && StartsWith(call.name, std::string(kSource) + "\\"))
            << OperationName(call.operation) << " " << call.name;
        // A Ver4 file that is converted is never written where the run converts, to go again.
        EXPECT_FALSE(call.operation == FsOperation::kDeleteFile &&
                     StartsWith(call.name, kStaging) && Ver4Files::Consumable(LeafOf(call.name)))
            << call.name;
      }
    }
  }
}

}  // namespace
}  // namespace ver4conv
