/*
 * A job queue under one mutex, served by threads that wait in Serve(), beside an atomic count of
 * the pieces that may still be held.
 */
#include "conversions/spare_threads.h"

namespace ver4conv {

void SpareThreads::Offer(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    jobs_.push_back(std::move(job));
  }
  offered_.notify_one();
}

void SpareThreads::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++waiting_;
    offered_.wait(lock, [&] { return closed_ || !jobs_.empty(); });
    --waiting_;
    if (closed_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so that other threads can take jobs and the job itself may call
    // Offer() or Idle().
    lock.unlock();
    job();
    lock.lock();
  }
}

void SpareThreads::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    jobs_.clear();
  }
  offered_.notify_all();
}

int SpareThreads::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Negative when jobs outnumber waiting threads: 1 waiting and 3 jobs give -2.
  return waiting_ - static_cast<int>(jobs_.size());
}

bool SpareThreads::HoldPiece() {
  for (int room = room_for_pieces_.load(); room > 0;)
    if (room_for_pieces_.compare_exchange_weak(room, room - 1)) return true;
  return false;
}

void SpareThreads::GiveBackPiece() { ++room_for_pieces_; }

}  // namespace ver4conv
