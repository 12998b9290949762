// A run builds its result beside the destination and moves it into place only when it is whole:
// a failed or stopped run leaves the destination as it was, and what an earlier run left beside
// it is taken over so that the next run comes out as an unbroken one, byte for byte.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/execute_command.h"
#include "app/messages.h"
#include "app/start_up.h"
#include "platform/encoding.h"
#include "platform/interrupt.h"
#include "support/fake_ui.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsCall;
using testing::FsOperation;
using testing::MemoryFileSystem;

const char kSource[] = "C:\\SITE";
const char kDestination[] = "C:\\OUT";
const char kStaging[] = "C:\\OUT.ver4conv-staging";
const char kMoving[] = "C:\\OUT.ver4conv-moving";
const char kOldPatterns[] = "C:\\PATTERNS\\OLD";

using Files = std::map<std::string, std::string>;

struct Outcome {
  ExecuteResult result = ExecuteResult::kRefused;
  std::string last_event;
  std::vector<std::string> events;
  Files destination, old_patterns;
  bool left_beside = false;  // a staging or moving folder is still there
};

class StagingTest : public ::testing::Test {
 protected:
  StagingTest() {
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/site", kSource);
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
    base_.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", kOldPatterns);
    base_.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
    base_.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
  }
  ~StagingTest() override { ClearInterruptRequest(); }

  static Outcome Run(MemoryFileSystem& fs, const char* source = kSource,
                     const char* destination = kDestination) {
    testing::FakeUserInterface ui;
    Platform platform{fs, ui, "C:\\SYSTEM"};
    AppState state;
    EXPECT_TRUE(StartUp(platform, state));
    ExecuteCommand command(platform, state);
    Outcome outcome;
    outcome.result = command.Run(source, destination);
    outcome.events = ui.events;
    outcome.last_event = ui.events.empty() ? "" : ui.events.back();
    outcome.destination = fs.Snapshot(kDestination);
    outcome.old_patterns = fs.Snapshot(kOldPatterns);
    outcome.left_beside = fs.Exists(kStaging) || fs.Exists(kMoving);
    return outcome;
  }

  // The destination with a file of the user's and a stale output, as a second run finds it.
  static void GiveExistingDestination(MemoryFileSystem& fs) {
    fs.AddFile("C:\\OUT\\memo.txt", "the user's own file");
    fs.AddFile("C:\\OUT\\n1.TXT", "stale output of an earlier run\r\n");
  }

  MemoryFileSystem base_;
};

// A leftover staging folder (a run killed before its move) is removed and the run begins anew.
TEST_F(StagingTest, ALeftoverStagingFolderIsRemovedAndTheRunComesOutAsUnbroken) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "existing destination" : "new destination");
    std::unique_ptr<MemoryFileSystem> clean = base_.Clone();
    if (existing) GiveExistingDestination(*clean);
    std::unique_ptr<MemoryFileSystem> left = clean->Clone();
    const Outcome unbroken = Run(*clean);
    ASSERT_EQ(unbroken.result, ExecuteResult::kSuccess) << unbroken.last_event;
    EXPECT_FALSE(unbroken.left_beside);
    // Half a copy and a cut output, as a kill inside the conversion leaves them.
    left->AddFile("C:\\OUT.ver4conv-staging\\X1.TXT", "1,1.50,,\r\n");
    left->AddFile("C:\\OUT.ver4conv-staging\\N1.txt", "cut off");
    const Outcome next = Run(*left);
    EXPECT_EQ(next.result, ExecuteResult::kSuccess) << next.last_event;
    EXPECT_EQ(next.destination, unbroken.destination);
    EXPECT_EQ(next.old_patterns, unbroken.old_patterns);
    EXPECT_FALSE(next.left_beside);
  }
}

// A move cut off half way: the destination holds part of the new files and the moving folder
// the rest. The next run finishes that move first, says so, and then converts as usual.
TEST_F(StagingTest, AMoveCutOffHalfWayIsFinishedByTheNextRun) {
  std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
  GiveExistingDestination(*fs);
  const Files before = fs->Snapshot(kDestination);
  const Outcome unbroken = Run(*fs);
  ASSERT_EQ(unbroken.result, ExecuteResult::kSuccess) << unbroken.last_event;
  // Put the second half of the new files back: in the moving folder, with the old ones (or none)
  // in the destination.
  size_t i = 0;
  for (const auto& [name, bytes] : unbroken.destination) {
    if (before.count(name) && before.at(name) == bytes) continue;  // not written by the run
    if (i++ % 2 == 0) continue;
    fs->AddFile(std::string(kMoving) + "\\" + name, bytes);
    ASSERT_TRUE(fs->DeleteFile(std::string(kDestination) + "\\" + name).ok());
    if (before.count(name)) fs->AddFile(std::string(kDestination) + "\\" + name, before.at(name));
  }
  ASSERT_GT(i, 2u);
  const Outcome next = Run(*fs);
  EXPECT_EQ(next.result, ExecuteResult::kSuccess) << next.last_event;
  EXPECT_EQ(next.destination, unbroken.destination);
  EXPECT_EQ(next.old_patterns, unbroken.old_patterns);
  EXPECT_FALSE(next.left_beside);
  bool told = false;
  for (const std::string& event : next.events)
    told = told || event.find(DisplayText(messages::FinishedInterruptedMove("C:\\OUT\\"))) !=
                       std::string::npos;
  EXPECT_TRUE(told);
}

// A run that fails anywhere before its move, X1's dictionaries written or not, leaves an
// existing destination byte for byte as it was, and nothing beside it.
TEST_F(StagingTest, AFailedRunLeavesAnExistingDestinationAsItWas) {
  const std::vector<Fault> faults = {
      Fault::OnNames("X1.TXT", {FsOperation::kNewSequentialFile}),           // before X1
      Fault::OnNames("N4.txt", {FsOperation::kNewWritableFile}),             // after X1
      Fault::OnNames("OUT.ver4conv-staging", {FsOperation::kRenameFolder}),  // the move
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name_contains);
    std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
    GiveExistingDestination(*fs);
    const Files before = fs->Snapshot(kDestination);
    fs->AddFault(fault);
    const Outcome failed = Run(*fs);
    EXPECT_EQ(failed.result, ExecuteResult::kFailed);
    EXPECT_EQ(failed.destination, before);
    EXPECT_FALSE(failed.left_beside);
    // The next run, without the fault, takes over whatever is left and completes.
    fs->ClearFaults();
    EXPECT_EQ(Run(*fs).result, ExecuteResult::kSuccess);
    EXPECT_FALSE(fs->Exists(kStaging));
  }
}

// Ctrl-C during the run: it stops at the next safe point, removes the staging folder, leaves
// the destination as it was and says what became of the dictionaries; the next run comes out
// as an unbroken one.
TEST_F(StagingTest, AStopLeavesTheDestinationAndSaysWhatBecameOfTheDictionaries) {
  std::unique_ptr<MemoryFileSystem> clean = base_.Clone();
  GiveExistingDestination(*clean);
  std::unique_ptr<MemoryFileSystem> reference = clean->Clone();
  const Outcome unbroken = Run(*reference);
  ASSERT_EQ(unbroken.result, ExecuteResult::kSuccess);
  struct Case {
    const char* when;
    FsOperation operation;
    const char* name_contains;
    bool dictionaries_written;
  } cases[] = {
      {"during the copy", FsOperation::kCopyPlainFiles, "SITE", false},
      // X1 is one step: asked to stop inside it, it still writes its dictionaries.
      {"during X1", FsOperation::kNewWritableFile, "N1A.txt", true},
      {"after X1 wrote the dictionaries", FsOperation::kReplaceFile, "KISHITU.TXT", true},
      {"during the last conversion", FsOperation::kNewWritableFile, "N7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    std::unique_ptr<MemoryFileSystem> fs = clean->Clone();
    const Files before = fs->Snapshot(kDestination);
    const Files old_before = fs->Snapshot(kOldPatterns);
    fs->set_observer([&](const FsCall& call) {
      if (call.operation == c.operation &&
          (call.name + call.other).find(c.name_contains) != std::string::npos)
        RequestInterrupt();
    });
    const Outcome stopped = Run(*fs);
    fs->set_observer(nullptr);
    // Stopped at the next safe point: no later step has begun (X7, the last but a few, among
    // them), unless the stop came in it.
    bool x7_started = false;
    for (const std::string& name : fs->NamesOf(FsOperation::kNewWritableFile))
      x7_started = x7_started || name.find("N7.txt") != std::string::npos;
    EXPECT_EQ(x7_started, std::string(c.name_contains) == "N7");
    EXPECT_EQ(stopped.result, ExecuteResult::kInterrupted) << stopped.last_event;
    EXPECT_EQ(stopped.destination, before);
    EXPECT_FALSE(stopped.left_beside);
    EXPECT_NE(stopped.last_event.find("中断しました。"), std::string::npos);
    EXPECT_EQ(stopped.old_patterns, c.dictionaries_written ? unbroken.old_patterns : old_before);
    EXPECT_EQ(stopped.last_event.find("件が書き込まれています") != std::string::npos,
              c.dictionaries_written)
        << stopped.last_event;
    ClearInterruptRequest();
    const Outcome next = Run(*fs);
    EXPECT_EQ(next.result, ExecuteResult::kSuccess);
    EXPECT_EQ(next.destination, unbroken.destination);
    EXPECT_EQ(next.old_patterns, unbroken.old_patterns);
  }
}

TEST_F(StagingTest, AWorkFolderIsNoSource) {
  for (const char* source : {"C:\\OUT.ver4conv-staging", "C:\\x\\OUT.VER4CONV-MOVING"}) {
    std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
    fs->AddFile(std::string(source) + "\\X1.txt", "1,1.50,,\r\n");
    const Outcome refused = Run(*fs, source);
    EXPECT_EQ(refused.result, ExecuteResult::kRefused) << source;
    EXPECT_NE(refused.events.front().find(DisplayText(messages::StagingNotSource())),
              std::string::npos);
  }
}

// Nor a destination: the next run into OUT would take it for its own leftover and remove it.
TEST_F(StagingTest, AWorkFolderIsNoDestination) {
  for (const char* destination : {"C:\\OUT.ver4conv-staging", "C:\\OUT.Ver4conv-Moving"}) {
    std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
    const Outcome refused = Run(*fs, kSource, destination);
    EXPECT_EQ(refused.result, ExecuteResult::kRefused) << destination;
    EXPECT_NE(refused.events.front().find(DisplayText(messages::StagingNotDestination())),
              std::string::npos);
    EXPECT_FALSE(fs->Exists(destination));
  }
}

// Nor a pattern folder, whatever the spelling: the result would be moved in among the shared
// dictionaries and tables.
TEST_F(StagingTest, APatternFolderIsNoDestination) {
  for (const char* destination : {"C:\\PATTERNS\\OLD", "c:\\patterns\\ver4"}) {
    std::unique_ptr<MemoryFileSystem> fs = base_.Clone();
    const Files patterns_before = fs->Snapshot("C:\\PATTERNS");
    const Outcome refused = Run(*fs, kSource, destination);
    EXPECT_EQ(refused.result, ExecuteResult::kRefused) << destination;
    EXPECT_NE(refused.events.front().find(DisplayText(messages::DestinationIsPatternFolder())),
              std::string::npos)
        << refused.events.front();
    EXPECT_EQ(fs->Snapshot("C:\\PATTERNS"), patterns_before) << destination;
  }
}

}  // namespace
}  // namespace ver4conv
