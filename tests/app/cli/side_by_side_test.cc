// The order a batch's data sets keep when they run side by side: the turns at the pattern
// folder's lock, and which data set waits for which because its destination lies in another's.
#include "app/cli/side_by_side.h"

#include <gtest/gtest.h>

#include "app/cli/dictionary_turns.h"
#include "conversions/conversion_context.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

auto Never = [] { return false; };
auto Now = [] { return true; };

// A stop that is already asked for makes a wait that would block answer at once, so each step
// shows whether the turn is free.
TEST(DictionaryTurnsTest, ATurnIsFreeOnlyOnceEveryTurnBeforeItIsPassedInWhateverOrder) {
  DictionaryTurns turns(4);
  EXPECT_TRUE(turns.WaitFor(0, Never));
  EXPECT_FALSE(turns.WaitFor(1, Now));
  turns.Pass(2);  // a run that ended before its X1, while the ones before it go on
  EXPECT_FALSE(turns.WaitFor(1, Now));
  EXPECT_FALSE(turns.WaitFor(3, Now));
  turns.Pass(0);
  EXPECT_TRUE(turns.WaitFor(1, Now));
  EXPECT_FALSE(turns.WaitFor(3, Now));
  turns.Pass(1);
  turns.Pass(1);  // twice: nothing more
  EXPECT_TRUE(turns.WaitFor(3, Now));
}

TEST(DictionaryTurnsTest, TheLockTakesTheTurnAndLettingGoOrTheRunsEndPassesItOn) {
  testing::MemoryFileSystem memory;
  memory.AddFile("C:\\OLD\\KISHITU.TXT", "");
  DictionaryTurns turns(3);
  auto first = std::make_unique<TurnTakingFileSystem>(memory, turns, 0, Never);
  bool stopping = true;
  TurnTakingFileSystem second(memory, turns, 1, [&] { return stopping; });
  std::unique_ptr<FolderLock> lock;
  // Asked to stop while the turn before it is not passed, or once it is: no lock, and the cause
  // says why.
  Status s = second.LockFolder("C:\\OLD\\", {}, &lock);
  EXPECT_EQ(s.cause(), kStoppedCause);
  EXPECT_EQ(s.file(), "C:\\OLD\\VER4CONV.LCK");
  EXPECT_FALSE(lock);
  ASSERT_TRUE(first->LockFolder("C:\\OLD\\", {}, &lock).ok());
  EXPECT_FALSE(turns.WaitFor(1, Now)) << "held while the lock is";
  lock.reset();
  EXPECT_TRUE(turns.WaitFor(1, Now));
  EXPECT_EQ(second.LockFolder("C:\\OLD\\", {}, &lock).cause(), kStoppedCause);
  EXPECT_FALSE(lock);
  // A lock that cannot be taken keeps the turn until the run ends.
  stopping = false;
  memory.AddFault(testing::Fault::NthCall(1, {testing::FsOperation::kLockFolder}));
  EXPECT_FALSE(second.LockFolder("C:\\OLD\\", {}, &lock).ok());
  EXPECT_FALSE(turns.WaitFor(2, Now));
  second.PassTurn();
  EXPECT_TRUE(turns.WaitFor(2, Now));
  first.reset();  // passes nothing twice
  EXPECT_TRUE(turns.WaitFor(2, Now));
}

TEST(EnclosingDataSetsTest, EachWaitsForTheNearestDataSetWhoseFolderHoldsIt) {
  auto enclosing = [](std::vector<std::string> relative, bool first_unnamed) {
    std::vector<BatchItem> items;
    for (const std::string& path : relative) items.push_back({"", "", path, nullptr});
    if (first_unnamed) items[0].outcome_without_run = [] { return DataSetOutcome(); };
    return EnclosingDataSets(items);
  };
  const size_t none = kNoEnclosingDataSet;
  // 表 is 0x95 0x5C, its second byte that of "\\".
  EXPECT_EQ(enclosing({"a", "a b", "a\\b", "a\\b\\c", "a\\x\\y", "b\\c", "\x95\x5C", "\x95\x5C\\d"},
                      false),
            (std::vector<size_t>{none, none, 0, 2, 0, none, none, 6}));
  // The root as a data set holds every other; a folder that is not converted holds nothing.
  EXPECT_EQ(enclosing({".", "a", "a\\b"}, false), (std::vector<size_t>{none, 0, 1}));
  EXPECT_EQ(enclosing({"a", "a\\b", "a\\b\\c"}, true), (std::vector<size_t>{none, none, 1}));
}

}  // namespace
}  // namespace ver4conv
