#include "app/cli/dictionary_turns.h"

#include <algorithm>
#include <chrono>

#include "conversions/conversion_context.h"
#include "platform/folder_lock.h"

namespace ver4conv {
namespace {

// How often a run waiting for its turn looks whether the user asked to stop: the request comes
// from a signal handler, which cannot wake the waiting thread itself.
constexpr std::chrono::milliseconds kStopPoll(50);

// The folder's lock as the shared file system gave it; letting it go passes the turn on.
class TurnLock : public FolderLock {
 public:
  TurnLock(std::unique_ptr<FolderLock> lock, TurnTakingFileSystem& fs)
      : lock_(std::move(lock)), fs_(fs) {}
  ~TurnLock() override {
    lock_.reset();
    fs_.PassTurn();
  }
  Status CheckHeld() override { return lock_->CheckHeld(); }

 private:
  std::unique_ptr<FolderLock> lock_;
  TurnTakingFileSystem& fs_;
};

}  // namespace

bool DictionaryTurns::WaitFor(size_t index, const std::function<bool()>& stop) {
  std::unique_lock<std::mutex> guard(mutex_);
  while (first_not_passed_ < index) {
    if (stop && stop()) return false;
    turn_came_[index].wait_for(guard, kStopPoll);
  }
  return true;
}

void DictionaryTurns::Pass(size_t index) {
  // The turns that come now: those after `came_after` up to `came_to`.
  size_t came_after = 0, came_to = 0;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (index >= passed_.size() || passed_[index]) return;
    passed_[index] = true;
    came_after = first_not_passed_;
    while (first_not_passed_ < passed_.size() && passed_[first_not_passed_]) ++first_not_passed_;
    came_to = std::min(first_not_passed_, passed_.size() - 1);
  }
  // Turn k comes once every turn before it is passed; a run that ended early passed its turn
  // before those before it, so one pass may bring several.
  for (size_t k = came_after + 1; k <= came_to; ++k) turn_came_[k].notify_one();
}

Status TurnTakingFileSystem::LockFolder(const std::string& folder,
                                        const std::function<void()>& on_wait,
                                        std::unique_ptr<FolderLock>* lock) {
  // Once the user has asked to stop, no run takes its turn: one after another, the data sets
  // after the one under way would not have started. The folder is named with its final "\", as
  // the dictionaries name their lock.
  const bool stopped = !turns_.WaitFor(index_, stop_) || (stop_ && stop_());
  if (stopped) return Status::Error(folder + kFolderLockFileName, kStoppedCause);
  std::unique_ptr<FolderLock> taken;
  Status s = ForwardingFileSystem::LockFolder(folder, on_wait, &taken);
  if (taken) *lock = std::make_unique<TurnLock>(std::move(taken), *this);
  return s;
}

}  // namespace ver4conv
