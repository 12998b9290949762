#include "app/cli/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "app/cli/dictionary_turns.h"
#include "app/cli/recording_ui.h"
#include "app/messages.h"
#include "base/sjis.h"
#include "conversions/conversion_sequence.h"
#include "conversions/out_of_memory.h"
#include "platform/interrupt.h"
#include "platform/serialized_file_system.h"

namespace ver4conv {
namespace {

// What a data set's run has told so far, until the calling thread has shown it.
struct Slot {
  std::vector<std::string> message_lines;
  bool done = false;
  bool started = false;  // stays false for one not started because the user asked to stop
  DataSetOutcome outcome;
};

class Runner {
 public:
  Runner(ConversionPipeline& pipeline, FileSystem& fs, const std::vector<BatchItem>& items,
         int conversion_threads)
      : pipeline_(pipeline),
        fs_(fs),
        items_(items),
        conversion_threads_(conversion_threads),
        turns_(items.size()),
        slots_(items.size()),
        inside_of_(EnclosingDataSets(items)) {}

  // Takes the next data set in order until none is left.
  void Work(ConversionPipeline::Lane& lane) {
    for (size_t i = next_++; i < items_.size(); i = next_++) {
      if (InterruptRequested()) {
        turns_.Pass(i);
        Finish(i, DataSetOutcome());
        continue;
      }
      {
        std::unique_lock<std::mutex> guard(mutex_);
        slots_[i].started = true;
        // The data set whose destination holds this one's comes earlier in the order, so it
        // never waits for this one.
        if (inside_of_[i] != kNoEnclosingDataSet)
          changed_.wait(guard, [&] { return slots_[inside_of_[i]].done; });
      }
      changed_.notify_all();
      Finish(i, Run(lane, i));
    }
  }

  // Shows the data sets in order as they are done and gives their outcomes: those of the data
  // sets started, up to the first that the user's stop interrupted, as one after another would
  // have ended. The runs under way beside it stop too; of those, only the ones that changed
  // something follow it (moved their result into place, or wrote additions to the
  // dictionaries), so that every change is reported.
  void Show(const BatchListener& listener, std::vector<DataSetOutcome>* outcomes) {
    bool interrupted = false;
    for (size_t i = 0; i < items_.size(); ++i) {
      Slot& slot = slots_[i];
      std::unique_lock<std::mutex> guard(mutex_);
      changed_.wait(guard, [&] { return slot.started || slot.done; });
      // A data set not started follows only others not started.
      if (!slot.started) return;
      // After a stop, a data set is shown only once it is known to have changed something.
      guard.unlock();
      if (!interrupted && listener.starting) listener.starting(i);
      guard.lock();
      size_t shown = 0;
      for (;;) {
        while (!interrupted && shown < slot.message_lines.size()) {
          const std::string text = slot.message_lines[shown++];
          guard.unlock();
          if (listener.message_line) listener.message_line(i, text);
          guard.lock();
        }
        if (slot.done) break;
        changed_.wait(guard);
      }
      DataSetOutcome outcome = std::move(slot.outcome);
      const std::vector<std::string> lines = std::move(slot.message_lines);
      guard.unlock();
      if (interrupted) {
        if (outcome.result != DataSetResult::kConverted && outcome.added.empty()) continue;
        if (listener.starting) listener.starting(i);
        if (listener.message_line)
          for (const std::string& text : lines) listener.message_line(i, text);
      }
      interrupted = interrupted || outcome.result == DataSetResult::kInterrupted;
      outcomes->push_back(std::move(outcome));
      if (listener.done) listener.done(i, outcomes->back());
    }
  }

 private:
  DataSetOutcome Run(ConversionPipeline::Lane& lane, size_t i) {
    const BatchItem& item = items_[i];
    // Every way out of here passes the data set's turn on: the file system's end does.
    TurnTakingFileSystem fs(fs_, turns_, i, [] { return InterruptRequested(); });
    if (item.outcome_without_run) return item.outcome_without_run();
    lane.recording->set_message_line_listener([this, i](const std::string& text) {
      {
        std::lock_guard<std::mutex> guard(mutex_);
        slots_[i].message_lines.push_back(text);
      }
      changed_.notify_all();
    });
    // What escapes the run fails its data set, never the thread, which would end the program.
    Status failure;
    try {
      return pipeline_.Convert(lane, fs, conversion_threads_, true, item.source, item.destination,
                               item.relative_path);
    } catch (const std::bad_alloc&) {
      failure = OutOfMemory(item.destination);
    } catch (const std::exception& e) {
      failure = Status::Error(item.destination, e.what());
    }
    DataSetOutcome outcome;
    outcome.relative_path = item.relative_path;
    outcome.result = DataSetResult::kFailed;
    (void)lane.recording->TakeMessage();
    (void)lane.recording->TakeNotices();
    outcome.message = messages::ApplicationTitle() + ": " + messages::ConversionError() + "\n" +
                      failure.ToString();
    return outcome;
  }

  void Finish(size_t i, DataSetOutcome outcome) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      slots_[i].outcome = std::move(outcome);
      slots_[i].done = true;
    }
    changed_.notify_all();
  }

  ConversionPipeline& pipeline_;
  FileSystem& fs_;
  const std::vector<BatchItem>& items_;
  int conversion_threads_;
  DictionaryTurns turns_;
  std::atomic<size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  const std::vector<size_t> inside_of_;
};

}  // namespace

std::vector<size_t> EnclosingDataSets(const std::vector<BatchItem>& items) {
  // Each relative path with levels taken off its end, looked up.
  std::map<std::string, size_t> converted;
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].outcome_without_run) converted[items[i].relative_path] = i;
  std::vector<size_t> enclosing(items.size(), kNoEnclosingDataSet);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& relative = items[i].relative_path;
    if (relative == ".") continue;
    std::vector<size_t> levels;  // where each "\\" stands
    for (size_t at = 0; at < relative.size(); at += sjis::CharLength(relative, at))
      if (relative[at] == '\\') levels.push_back(at);
    for (auto at = levels.rbegin(); at != levels.rend(); ++at) {
      auto found = converted.find(relative.substr(0, *at));
      if (found == converted.end()) continue;
      enclosing[i] = found->second;
      break;
    }
    if (enclosing[i] == kNoEnclosingDataSet) {
      auto root = converted.find(".");
      if (root != converted.end()) enclosing[i] = root->second;
    }
  }
  return enclosing;
}

bool ConvertSideBySide(ConversionPipeline& pipeline, const std::vector<BatchItem>& items,
                       size_t jobs, const BatchListener& listener,
                       std::vector<DataSetOutcome>* outcomes) {
  jobs = std::min(jobs, items.size());
  std::optional<SerializedFileSystem> serialized;
  FileSystem& shared = SharedBetweenThreads(pipeline.fs(), &serialized);
  // Each run converts its Ver4 files on its share of the processors: the runs side by side keep
  // them busy between them.
  Runner runner(pipeline, shared, items, ConversionThreadsBeside(jobs));
  std::vector<std::unique_ptr<ConversionPipeline::Lane>> lanes;
  std::vector<std::thread> threads;
  for (size_t t = 0; t < jobs; ++t) {
    lanes.push_back(pipeline.NewLane());
    // A thread the system will not give leaves its share to the others.
    try {
      threads.emplace_back([&runner, lane = lanes.back().get()] { runner.Work(*lane); });
    } catch (const std::system_error&) {
      break;
    }
  }
  if (threads.empty()) return false;
  runner.Show(listener, outcomes);
  for (std::thread& thread : threads) thread.join();
  return true;
}

}  // namespace ver4conv
