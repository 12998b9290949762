// The order in which the data sets of a batch that runs side by side may take the old pattern
// folder's lock. A data set's lookups and additions must find the dictionaries exactly as the
// data sets before it left them, as when they run one after another: so data set k takes the
// lock only once every data set before it has passed its turn on (its X1 step has ended, or its
// run has, however it ended). Everything else of the runs goes on side by side.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace ver4conv {

class DictionaryTurns {
 public:
  explicit DictionaryTurns(size_t count) : passed_(count, false), turn_came_(count) {}

  // Waits until every turn before `index` has been passed on; false as soon as `stop` says so
  // (asked whenever a turn is passed, and every few hundredths of a second).
  bool WaitFor(size_t index, const std::function<bool()>& stop);
  // The data set `index` is done with the dictionaries; passing a turn twice does nothing.
  void Pass(size_t index);

 private:
  std::mutex mutex_;
  std::vector<bool> passed_;
  // Each data set's own: a turn passed on wakes only the runs whose turn has come, not every run
  // that waits, which would each look and go back to sleep.
  std::vector<std::condition_variable> turn_came_;
  size_t first_not_passed_ = 0;
};

// The file system of one data set's run in such a batch: the shared one, except that taking a
// folder's lock first waits for the data set's turn, and letting the lock go passes the turn
// on. A lock that cannot be taken keeps the turn: the run may still read the dictionaries, and
// it does so before any later data set changes them, as one after another. The run's end passes
// the turn too (PassTurn), whatever it reached.
//
// Once a stop is asked for, the lock fails with kStoppedCause, at once or as soon as the run that
// waits for its turn sees it: the run stops at its next step without having changed a
// dictionary, and so do those after it.
class TurnTakingFileSystem : public ForwardingFileSystem {
 public:
  TurnTakingFileSystem(FileSystem& shared, DictionaryTurns& turns, size_t index,
                       std::function<bool()> stop)
      : ForwardingFileSystem(shared), turns_(turns), index_(index), stop_(std::move(stop)) {}
  ~TurnTakingFileSystem() override { PassTurn(); }

  Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override;
  void PassTurn() { turns_.Pass(index_); }

 private:
  DictionaryTurns& turns_;
  size_t index_;
  std::function<bool()> stop_;
};

}  // namespace ver4conv
