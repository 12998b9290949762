// A run that converts its Ver4 files side by side must come out as one that converts them one
// after another: the same files byte for byte, the same notices in the same order, the same
// additions to the dictionaries; and when files fail, the same error and the same dictionaries.
// Each case runs many times, since a fault in the hand-over shows only in some interleavings.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "app/execute_command.h"
#include "app/start_up.h"
#include "platform/encoding.h"
#include "platform/serialized_file_system.h"
#include "support/fake_ui.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsOperation;
using testing::MemoryFileSystem;

const char kSource[] = "C:\\SITE";
const char kDestination[] = "C:\\OUT";
const char kOldPatterns[] = "C:\\PATTERNS\\OLD";
constexpr int kRounds = 25;

struct Outcome {
  ExecuteResult result = ExecuteResult::kRefused;
  std::vector<std::string> events;
  std::vector<std::string> added;
  std::map<std::string, std::string> destination, old_patterns;
  bool staging_left = false;
};

class ExecuteOnThreadsTest : public ::testing::Test {
 protected:
  ExecuteOnThreadsTest() {
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/site", kSource);
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", kOldPatterns);
    base_.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
    base_.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
    // Numbers too wide for their fields in three files far apart in the sequence, whose sizes
    // run the other way, so that the threads take them up in the reverse of the order in which
    // their notices are shown.
    const std::pair<const char*, int> widened[] = {{"X11.TXT", 1}, {"R72.TXT", 3}, {"L200.TXT", 6}};
    for (const auto& [name, lines] : widened) {
      std::string path = std::string(kSource) + "\\" + name;
      std::string bytes = *base_.Contents(path);
      for (int i = 0; i < lines; ++i)
        bytes +=
            "99,123456789012.5,123456789012.5,123456789012.5,123456789012.5,"
            "123456789012.5,123456789012.5,123456789012.5\r\n";
      base_.AddFile(path, bytes);
    }
  }

  Outcome Run(int threads, const std::vector<Fault>& faults = {}) {
    std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
    testing::FakeUserInterface ui;
    Platform platform{*fs, ui, "C:\\SYSTEM"};
    platform.conversion_threads = threads;
    AppState state;
    EXPECT_TRUE(StartUp(platform, state));
    for (const Fault& fault : faults) fs->AddFault(fault);
    ExecuteCommand command(platform, state);
    Outcome outcome;
    outcome.result = command.Run(kSource, kDestination);
    outcome.events = ui.events;
    for (const AddedEntry& entry : command.added_entries())
      outcome.added.push_back(entry.dictionary + " " + entry.code + " " + entry.term);
    outcome.destination = fs->Snapshot(kDestination);
    outcome.staging_left = fs->Exists("C:\\OUT.ver4conv-staging");
    outcome.old_patterns = fs->Snapshot(kOldPatterns);
    return outcome;
  }

  static void ExpectSame(const Outcome& alone, const Outcome& side_by_side, int round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(side_by_side.result, alone.result);
    EXPECT_EQ(side_by_side.events, alone.events);
    EXPECT_EQ(side_by_side.added, alone.added);
    EXPECT_EQ(side_by_side.old_patterns, alone.old_patterns);
  }

  MemoryFileSystem base_;
};

TEST_F(ExecuteOnThreadsTest, SideBySideComesOutAsOneAfterAnother) {
  const Outcome alone = Run(1);
  ASSERT_EQ(alone.result, ExecuteResult::kSuccess);
  ASSERT_FALSE(alone.added.empty());
  // The notices box names the three files in the order of the sequence.
  const std::string* notices = nullptr;
  for (const std::string& event : alone.events)
    if (event.find("X11.TXT") != std::string::npos) notices = &event;
  ASSERT_NE(notices, nullptr);
  EXPECT_LT(notices->find("X11.TXT"), notices->find("R72.TXT"));
  EXPECT_LT(notices->find("R72.TXT"), notices->find("L200.TXT"));

  for (int round = 0; round < kRounds; ++round) {
    Outcome side_by_side = Run(4);
    ExpectSame(alone, side_by_side, round);
    EXPECT_EQ(side_by_side.destination, alone.destination) << "round " << round;
  }
}

// X4 comes early in the sequence and its file is small; X6's is among the largest, so a thread
// takes it first and it fails first. The error must still be X4's, and X1, which comes before
// both, must still have written its additions, as one after another it would have.
TEST_F(ExecuteOnThreadsTest, TheEarliestFailureIsReportedAndTheDictionariesAreAsOneAfterAnother) {
  const std::vector<Fault> faults = {Fault::OnNames("N4.txt", {FsOperation::kNewWritableFile}),
                                     Fault::OnNames("N6.txt", {FsOperation::kNewWritableFile})};
  const Outcome alone = Run(1, faults);
  ASSERT_EQ(alone.result, ExecuteResult::kFailed);
  ASSERT_FALSE(alone.added.empty());
  ASSERT_NE(alone.old_patterns, base_.Snapshot(kOldPatterns));
  bool names_n4 = false;
  for (const std::string& event : alone.events)
    names_n4 = names_n4 || event.find("N4.txt") != std::string::npos;
  EXPECT_TRUE(names_n4);

  for (int round = 0; round < kRounds; ++round) {
    Outcome side_by_side = Run(4, faults);
    ExpectSame(alone, side_by_side, round);
    // A failed run leaves the destination as it was (here: not there), whatever the threads did.
    EXPECT_TRUE(side_by_side.destination.empty()) << "round " << round;
    EXPECT_FALSE(side_by_side.staging_left) << "round " << round;
  }
}

// A failure before X1 (the count file) means X1 never runs and no dictionary changes, even when
// the threads have converted later files meanwhile.
TEST_F(ExecuteOnThreadsTest, AFailureBeforeX1LeavesTheDictionariesAlone) {
  const std::vector<Fault> faults = {Fault::OnNames("CNT.TXT", {FsOperation::kNewWritableFile})};
  for (int round = 0; round < kRounds; ++round) {
    Outcome side_by_side = Run(4, faults);
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(side_by_side.result, ExecuteResult::kFailed);
    EXPECT_TRUE(side_by_side.added.empty());
    EXPECT_EQ(side_by_side.old_patterns, base_.Snapshot(kOldPatterns));
    EXPECT_TRUE(side_by_side.destination.empty());
    EXPECT_FALSE(side_by_side.staging_left);
  }
}

// The dictionaries are renamed into place in one round, MAJIRI.TXT, SHITU.TXT, KISHITU.TXT,
// only once every copy is on the disk and checked. When SHITU.TXT, the second, cannot be
// replaced, MAJIRI.TXT keeps its additions, SHITU.TXT and KISHITU.TXT stay as they were, no copy
// is left, and exactly MAJIRI.TXT's additions are reported; one after another as side by side.
TEST_F(ExecuteOnThreadsTest, ARenameThatFailsLeavesTheDictionariesAfterItAsTheyWere) {
  const Outcome clean = Run(1);
  const std::map<std::string, std::string> before = base_.Snapshot(kOldPatterns);
  const std::vector<Fault> faults = {Fault::OnNames("\\SHITU.TXT", {FsOperation::kReplaceFile})};
  std::vector<std::string> expected;
  for (const std::string& entry : clean.added)
    if (entry.rfind("MAJIRI.TXT", 0) == 0) expected.push_back(entry);
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), clean.added.size());
  auto expect_majiri_alone_written = [&](const Outcome& run) {
    EXPECT_EQ(run.result, ExecuteResult::kFailed);
    for (const auto& [name, bytes] : run.old_patterns) {
      EXPECT_EQ(name.find(".TMP"), std::string::npos) << name;
      if (name == "MAJIRI.TXT") {
        EXPECT_EQ(bytes, clean.old_patterns.at(name));
        EXPECT_NE(bytes, before.at(name));
      } else if (before.count(name)) {
        EXPECT_EQ(bytes, before.at(name)) << name;
      }
    }
    EXPECT_EQ(run.added, expected);
  };
  expect_majiri_alone_written(Run(1, faults));
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    expect_majiri_alone_written(Run(4, faults));
  }
}

// A window that lists a folder whenever it handles its events, as a click on a folder list would.
class ListingUserInterface : public testing::FakeUserInterface {
 public:
  explicit ListingUserInterface(FileSystem& fs) : fs_(fs) {}
  void ProcessPendingEvents() override {
    FakeUserInterface::ProcessPendingEvents();
    FolderNames names;
    if (fs_.ListFolderNames("C:\\", &names).ok()) ++listings;
  }
  int listings = 0;

 private:
  FileSystem& fs_;
};

// While X1 waits for another run to leave the pattern folder, the window handles its events and
// may call the file system, from within the lock's call, while the other threads convert.
TEST_F(ExecuteOnThreadsTest, TheWindowMayListFoldersWhileTheRunWaitsForThePatternFolder) {
  const Outcome alone = Run(1);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::unique_ptr<MemoryFileSystem> memory = base_.Clone();
    testing::BusyLockFileSystem busy(*memory);
    SerializedFileSystem fs(busy);
    ListingUserInterface ui(fs);
    Platform platform{fs, ui, "C:\\SYSTEM"};
    platform.conversion_threads = 4;
    AppState state;
    ASSERT_TRUE(StartUp(platform, state));
    ExecuteCommand command(platform, state);
    std::future<ExecuteResult> result =
        std::async(std::launch::async, [&] { return command.Run(kSource, kDestination); });
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      std::fprintf(stderr, "the run waits on itself: the window's call never returned\n");
      std::abort();
    }
    EXPECT_EQ(result.get(), ExecuteResult::kSuccess);
    EXPECT_GT(ui.listings, 1);
    EXPECT_EQ(memory->Snapshot(kDestination), alone.destination);
    EXPECT_EQ(memory->Snapshot(kOldPatterns), alone.old_patterns);
  }
}

}  // namespace
}  // namespace ver4conv
