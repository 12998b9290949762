// The threads of a run that have no file of their own left to convert, lent to the conversions
// that have more work than one thread does quickly: the pieces of a large file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace ver4conv {

// The pieces a run on `threads` threads may hold in memory, for all its files together: enough to
// keep every thread busy while the first piece of a file waits to be written.
inline int PiecesHeldFor(int threads) { return 2 * (threads > 1 ? threads : 1) + 2; }

class SpareThreads {
 public:
  // `pieces_held`: how many pieces the files of the run may hold in memory together.
  explicit SpareThreads(int pieces_held = 16) : room_for_pieces_(pieces_held) {}

  // `job` runs on a spare thread once one is free. A job that none has taken by Close() never
  // runs, so a job may only help with work that its poster finishes in any case.
  void Offer(std::function<void()> job);
  // Runs the jobs offered, on the calling thread, until Close().
  void Serve();
  // Ends Serve() on every thread once the job it is running returns; drops the jobs not taken.
  void Close();

  // How many threads wait in Serve() with no job offered to them: a conversion that offers work
  // only when one does waits for none, and does the work itself otherwise.
  int Idle();

  // Room for one more piece held in memory, false when the run holds as many as it may; a piece
  // held is given back once it is written.
  bool HoldPiece();
  void GiveBackPiece();

 private:
  std::mutex mutex_;
  std::condition_variable offered_;
  std::deque<std::function<void()>> jobs_;
  bool closed_ = false;
  int waiting_ = 0;  // threads in Serve() waiting for a job
  std::atomic<int> room_for_pieces_;
};

}  // namespace ver4conv
