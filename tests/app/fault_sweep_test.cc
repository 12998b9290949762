// A whole conversion of the bundled example on the in-memory file system, failed at each of its
// file-system calls in turn. Whichever call fails, the run must say so and name the file, and
// nothing may be lost: the source folder untouched, every dictionary as before the run or as
// after it (and reported so), and no Ver4 file deleted before what it became was safely written.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "app/execute_command.h"
#include "app/start_up.h"
#include "base/sjis.h"
#include "platform/encoding.h"
#include "support/fake_ui.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsCall;
using testing::FsOperation;
using testing::MemoryFileSystem;
using testing::OperationSet;

const char kSource[] = "C:\\SITE";
const char kDestination[] = "C:\\OUT";  // missing: the run makes it
const char kOldPatterns[] = "C:\\PATTERNS\\OLD\\";
const char kSystem[] = "C:\\SYSTEM";
const std::string kSuccessLine = "line|" + DisplayText(Sjis("変換が正常に終了しました。"));

// For comparing the names of the example, which are all ASCII.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// What one run did, as the checks need it.
struct RunRecord {
  ExecuteResult result = ExecuteResult::kRefused;
  std::vector<std::string> events;
  std::vector<AddedEntry> added;
  std::map<std::string, std::string> source;  // the source folder afterwards
  std::map<std::string, std::string> destination;
  std::map<std::string, std::string> old_patterns;
  int64_t calls = 0;  // the reporting calls of the run itself, start-up left out
  std::vector<FsCall> injected;
  std::vector<FsCall> journal;  // the calls of the run itself, start-up left out
  // The failure was injected into opening a file that is not there: the open fails all the same,
  // and the reader skips the file as missing.
  bool injected_on_missing = false;
  // Ver4 files deleted while a file written before them was not yet closed, or failed.
  std::vector<std::string> unsafe_deletions;
  // For each dictionary, its bytes after each rewrite, in order.
  std::map<std::string, std::vector<std::string>> rewrites;
};

class FaultSweepTest : public ::testing::Test {
 protected:
  FaultSweepTest() {
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/site", kSource);
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
    base_.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
    base_.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
    // The system's own copy, so that each read, write and close of G100.TXT, N5.hed, ... fails
    // in turn and a copy left short is seen before its Ver4 file is deleted.
    base_.set_copying(MemoryFileSystem::Copying::kThroughFileSystem);
    for (const auto& [name, bytes] : base_.Snapshot(kSource)) ver4_files_.insert(Upper(name));
  }

  // Start-up on a fresh copy, then the conversion with the `n`-th reporting call of the
  // conversion failed (none when 0).
  RunRecord RunFailing(int64_t n) {
    return n > 0 ? RunWith(1, Fault::NthCall(n, OperationSet::Reporting())) : RunWith(1, {});
  }

  // The conversion on `threads` threads, with `fault` in the plan (none when empty). The check
  // of unsafe deletions holds one after another only: side by side, the outputs of other
  // conversions are open while a conversion deletes its Ver4 file.
  RunRecord RunWith(int threads, std::optional<Fault> fault) {
    std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
    testing::FakeUserInterface ui;
    Platform platform{*fs, ui, kSystem};
    platform.conversion_threads = threads;
    AppState state;
    EXPECT_TRUE(StartUp(platform, state));
    if (fault) fs->AddFault(*fault);

    RunRecord run;
    size_t first = fs->journal().size();
    const std::string destination = std::string(kDestination) + "\\";
    fs->set_observer([&](const FsCall& call) {
      if (call.injected && call.operation == FsOperation::kNewSequentialFile &&
          !fs->Contents(call.name))
        run.injected_on_missing = true;
      if (call.operation == FsOperation::kReplaceFile && call.status.ok() &&
          Upper(call.other).rfind(kOldPatterns, 0) == 0)
        run.rewrites[Upper(call.other)].push_back(*fs->Contents(call.other));
      if (threads > 1 || call.operation != FsOperation::kDeleteFile || !call.status.ok()) return;
      std::string upper = Upper(call.name);
      if (upper.rfind(destination, 0) != 0 || !ver4_files_.count(upper.substr(destination.size())))
        return;
      for (const testing::WriterRecord& writer : fs->writers())
        if (!writer.closed || writer.failed) {
          run.unsafe_deletions.push_back(DisplayText(call.name) + " while " +
                                         DisplayText(writer.name) + " was not safely written");
          break;
        }
    });
    ExecuteCommand command(platform, state);
    run.result = command.Run(kSource, kDestination);
    fs->set_observer(nullptr);

    run.events = ui.events;
    run.added = command.added_entries();
    run.source = fs->Snapshot(kSource);
    run.destination = fs->Snapshot(kDestination);
    run.old_patterns = fs->Snapshot(kOldPatterns);
    for (size_t i = first; i < fs->journal().size(); ++i) {
      const FsCall& call = fs->journal()[i];
      if (OperationSet::Reporting().Has(call.operation)) ++run.calls;
      if (call.injected) run.injected.push_back(call);
      run.journal.push_back(call);
    }
    return run;
  }

  MemoryFileSystem base_;
  std::set<std::string> ver4_files_;  // the names of the source folder, in upper case
};

std::string Describe(int64_t n, const RunRecord& run) {
  if (run.injected.empty()) return "call " + std::to_string(n) + " (none failed)";
  const FsCall& call = run.injected[0];
  return "call " + std::to_string(n) + ": " + testing::OperationName(call.operation) + " " +
         DisplayText(call.name) + (call.other.empty() ? "" : " -> " + DisplayText(call.other));
}

// What every run with a failure must show: the failure reported, naming the file, and nothing
// lost (see the top of the file).
void ExpectFailedAndNothingLost(const RunRecord& run, const RunRecord& clean,
                                const std::map<std::string, std::string>& source_before,
                                const std::map<std::string, std::string>& old_before) {
  EXPECT_EQ(run.result, ExecuteResult::kFailed);
  EXPECT_EQ(std::count(run.events.begin(), run.events.end(), kSuccessLine), 0);
  const std::string& box = run.events.back();
  EXPECT_EQ(box.rfind("exclamation|", 0), 0u) << box;
  EXPECT_NE(box.find(DisplayText(run.injected[0].status.file())), std::string::npos) << box;

  EXPECT_EQ(run.source, source_before);
  EXPECT_TRUE(run.unsafe_deletions.empty()) << run.unsafe_deletions[0];

  // A dictionary is written once, when the soil codes are all known: each is as before the
  // run or as the clean run leaves it, and the additions reported are exactly those of the
  // dictionaries left so, in the clean run's order.
  std::vector<AddedEntry> expected_report;
  std::set<std::string> written;
  for (const auto& [name, bytes] : old_before) {
    std::string full = std::string(kOldPatterns) + Upper(name);
    auto now = run.old_patterns.find(name);
    ASSERT_NE(now, run.old_patterns.end()) << name << " is gone";
    auto rewrites = clean.rewrites.find(full);
    const std::vector<std::string> states =
        rewrites == clean.rewrites.end() ? std::vector<std::string>() : rewrites->second;
    ASSERT_LE(states.size(), 1u) << name << " was written more than once";
    if (!states.empty() && now->second == states[0]) {
      written.insert(Upper(name));
    } else {
      EXPECT_EQ(now->second, bytes) << name << " is neither as before the run nor as after it";
    }
  }
  for (const AddedEntry& entry : clean.added)
    if (written.count(Upper(entry.dictionary))) expected_report.push_back(entry);
  ASSERT_EQ(run.added.size(), expected_report.size());
  for (size_t i = 0; i < run.added.size(); ++i) {
    EXPECT_EQ(run.added[i].dictionary, expected_report[i].dictionary);
    EXPECT_EQ(run.added[i].term, expected_report[i].term);
    EXPECT_EQ(run.added[i].code, expected_report[i].code);
  }
  // Nothing but the dictionaries themselves, and the lock file that is never removed, is left
  // in the old pattern folder: no temporary copy.
  std::map<std::string, std::string> left = run.old_patterns;
  left.erase(kFolderLockFileName);
  EXPECT_EQ(left.size(), old_before.size());
}

TEST_F(FaultSweepTest, EveryFailingCallIsReportedAndLosesNothing) {
  const std::map<std::string, std::string> source_before = base_.Snapshot(kSource);
  const std::map<std::string, std::string> old_before = base_.Snapshot(kOldPatterns);

  RunRecord clean = RunFailing(0);
  ASSERT_EQ(clean.result, ExecuteResult::kSuccess);
  ASSERT_EQ(clean.events.back(), kSuccessLine);
  ASSERT_FALSE(clean.added.empty());  // the sweep must pass through a dictionary addition
  EXPECT_TRUE(clean.unsafe_deletions.empty()) << clean.unsafe_deletions[0];
  const int64_t total = clean.calls;
  ASSERT_GT(total, 0);

  int64_t tried = 0;
  for (int64_t n = 1; n <= total; ++n) {
    RunRecord run = RunFailing(n);
    ++tried;
    SCOPED_TRACE(Describe(n, run));
    ASSERT_EQ(run.injected.size(), 1u);
    if (run.injected_on_missing) {
      EXPECT_EQ(run.result, ExecuteResult::kSuccess);
      EXPECT_EQ(run.destination, clean.destination);
      continue;
    }

    ExpectFailedAndNothingLost(run, clean, source_before, old_before);
  }
  std::printf("fault sweep: tried %lld failure points of %lld file-system calls\n",
              static_cast<long long>(tried), static_cast<long long>(total));
}

// Side by side the calls come in another order every time, so the failure points are named
// instead of counted: each file-system operation that the clean run makes on a name fails on
// that name, every time, in a run of its own.
TEST_F(FaultSweepTest, SideBySideEveryFailingFileIsReportedAndLosesNothing) {
  const std::map<std::string, std::string> source_before = base_.Snapshot(kSource);
  const std::map<std::string, std::string> old_before = base_.Snapshot(kOldPatterns);
  constexpr int kThreads = 4;

  RunRecord clean = RunWith(kThreads, {});
  ASSERT_EQ(clean.result, ExecuteResult::kSuccess);
  ASSERT_FALSE(clean.added.empty());

  std::set<std::pair<std::string, FsOperation>> points;
  for (const FsCall& call : clean.journal)
    if (OperationSet::Reporting().Has(call.operation)) points.insert({call.name, call.operation});
  ASSERT_GT(points.size(), 100u);

  for (const auto& [name, operation] : points) {
    RunRecord run = RunWith(kThreads, Fault::OnNames(name, {operation}));
    SCOPED_TRACE(std::string(testing::OperationName(operation)) + " " + DisplayText(name));
    ASSERT_FALSE(run.injected.empty());
    if (run.injected_on_missing) {
      EXPECT_EQ(run.result, ExecuteResult::kSuccess);
      EXPECT_EQ(run.destination, clean.destination);
      continue;
    }
    ExpectFailedAndNothingLost(run, clean, source_before, old_before);
  }
  std::printf("fault sweep side by side: tried %zu failing operations on names\n", points.size());
}

}  // namespace
}  // namespace ver4conv
