#include "conversions/conversion_sequence.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "conversions/conversion.h"
#include "conversions/conversion_in_pieces.h"
#include "conversions/conversions.h"
#include "conversions/out_of_memory.h"
#include "platform/serialized_file_system.h"
#include "textio/line_writer.h"

namespace ver4conv {
namespace {

// A conversion and the file it reads, whose size tells how long it will take.
struct Step {
  const char* ver4_name;
  std::function<Status(ConversionContext&)> run;
};

std::vector<Step> Steps() {
  auto r3x = [](int number) {
    return [number](ConversionContext& c) { return ConvertR3x(c, number); };
  };
  return {
      {"CNT.TXT", EnsureCountFile}, {"X1.TXT", ConvertX1},   {"X4.TXT", ConvertX4},
      {"X11.TXT", ConvertX11},      {"X3.TXT", ConvertX3},   {"X12.TXT", ConvertX12},
      {"X120.TXT", ConvertX120},    {"X5.TXT", ConvertX5},   {"R30.TXT", r3x(30)},
      {"R31.TXT", r3x(31)},         {"R34.TXT", r3x(34)},    {"R35.TXT", r3x(35)},
      {"R32.TXT", r3x(32)},         {"R33.TXT", r3x(33)},    {"R41.TXT", ConvertR41},
      {"X14.TXT", ConvertX14},      {"R72.TXT", ConvertR72}, {"R13.TXT", ConvertR13},
      {"X6.TXT", ConvertX6},        {"X7.TXT", ConvertX7},   {"L200.TXT", ConvertL200},
      {"L201.TXT", ConvertL201},    {"K100.TXT", CopyK100},  {"L202.TXT", ConvertL202},
  };
}

bool Stopped(const ConversionContext& ctx) { return ctx.stop_requested && ctx.stop_requested(); }

Status StoppedStatus(const ConversionContext& ctx) {
  return Status::Error(ctx.target_folder, kStoppedCause);
}

// Memory that runs out in a step fails that step, naming its file; on a thread of its own it
// would otherwise end the program.
Status RunStep(const Step& step, ConversionContext& ctx) {
  Status s = FailingWhenOutOfMemory(ctx.Ver4PathOf(step.ver4_name), [&] { return step.run(ctx); });
  if (s.ok() && ctx.after_step) ctx.after_step(step.ver4_name);
  return s;
}

// The most threads that a data set's files keep busy, one file each.
constexpr int kThreadsOfTheFiles = 6;

// The bytes of Ver4 files that keep a thread busy for longer than starting and ending it takes:
// the files of a small data set beside X1 are converted sooner by one worker than by six.
constexpr int64_t kBytesWorthAThread = 64 * 1024;

// The steps the calling thread runs first, in order: the count file and X1.
constexpr size_t kCallerSteps = 2;

// The threads beside the caller worth starting for the steps of `order`: one for each
// kBytesWorthAThread of their files, at least one when any file holds a byte, never more than
// files that hold any, nor than `most`.
int WorkersWorthStarting(const std::vector<size_t>& order, const std::vector<int64_t>& lengths,
                         int most) {
  int64_t bytes = 0, files = 0;
  for (size_t i : order) {
    if (lengths[i] <= 0) continue;
    bytes += lengths[i];
    ++files;
  }
  const int64_t worth = (bytes + kBytesWorthAThread - 1) / kBytesWorthAThread;
  return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>({worth, files, most})));
}

// Whether a Ver4 file of the steps after the caller's may be there, so that a worker is worth
// starting before their lengths are known: for a run that reads them in the source, known
// without asking the disk.
bool AnyFileBesideTheCallers(const ConversionContext& ctx, const std::vector<Step>& steps) {
  if (!ctx.ver4_files) return true;
  for (size_t i = kCallerSteps; i < steps.size(); ++i)
    if (!ctx.ver4_files->SourcePathOf(steps[i].ver4_name).empty()) return true;
  return false;
}

// What one step of a run on several threads left, to be taken over in the order of the steps.
struct StepOutcome {
  bool ran = false;
  Status status;
  std::vector<std::string> notices;
  std::vector<AddedEntry> added_entries;
};

Status RunOnThreads(ConversionContext& ctx, const std::vector<Step>& steps, int threads) {
  // A file system that the front end already shares with its own calls is used as it is.
  std::optional<SerializedFileSystem> serialized;
  FileSystem& shared_fs = SharedBetweenThreads(ctx.fs, &serialized);
  std::vector<StepOutcome> outcomes(steps.size());

  // The steps beside the caller's in their order, the threads worth starting for them and what
  // each may use: worked out by the first worker while the caller begins X1 (the lengths of the
  // files take a lookup each), or by the caller when it comes first.
  std::once_flag ordered;
  // Made room for here, so that ordering them takes no memory on another thread.
  std::vector<size_t> order;
  order.reserve(steps.size());
  std::vector<int64_t> lengths(steps.size());
  bool pieces = false;
  int step_threads = threads;
  int sequence_threads = 1;
  // A thread with no step left to start helps with the pieces of the large files still under
  // way, until every thread is done with its steps. Only a run with pieces uses its room, and
  // such a run's steps may use every thread.
  SpareThreads spare(PiecesHeldFor(threads));
  auto order_steps = [&] {
    std::call_once(ordered, [&] {
      // The largest files first, so that none of them starts last and keeps the run waiting. A
      // length not known for want of memory only orders its file last.
      for (size_t i = kCallerSteps; i < steps.size(); ++i) {
        order.push_back(i);
        try {
          lengths[i] = shared_fs.FileLength(ctx.Ver4PathOf(steps[i].ver4_name));
        } catch (const std::bad_alloc&) {
          lengths[i] = 0;
        }
      }
      std::stable_sort(order.begin(), order.end(),
                       [&](size_t a, size_t b) { return lengths[a] > lengths[b]; });
      // Every thread helps with the pieces of a large file. Without one, each file is one
      // thread's work, and a thread is started only for as many bytes as make it worth starting.
      pieces = !order.empty() && WorthPiecesAtLength(ctx, lengths[order[0]]);
      if (!pieces) step_threads = std::min(threads, kThreadsOfTheFiles);
      sequence_threads =
          1 + (pieces ? step_threads - 1 : WorkersWorthStarting(order, lengths, step_threads - 1));
    });
  };

  std::atomic<size_t> next{0};
  // The earliest step in the sequence that has failed. A step before it would have run one
  // after another as well, so it still starts; one after it does not. So the run reports the
  // failure, and leaves the dictionaries, as one after another would.
  std::atomic<size_t> first_failed{steps.size()};
  auto may_start = [&](size_t i) { return i < first_failed.load(); };

  auto run_step = [&](size_t i) {
    ConversionContext step(shared_fs, ctx.target_folder, ctx.dictionaries);
    step.old_pattern_folder = ctx.old_pattern_folder;
    step.system_folder = ctx.system_folder;
    step.dictionary_memo = ctx.dictionary_memo;
    step.ver4_files = ctx.ver4_files;
    if (i < kCallerSteps) {
      // The count file and X1 are never converted in pieces: they may begin before the steps
      // are ordered.
      step.on_folder_wait = ctx.on_folder_wait;
      step.at_point = ctx.at_point;
      step.threads = threads;
      step.x1_ahead_of_turn = ctx.x1_ahead_of_turn;
    } else {
      step.threads = step_threads;
      step.spare_threads = &spare;
    }
    step.after_step = ctx.after_step;
    step.piece_size = ctx.piece_size;
    StepOutcome& outcome = outcomes[i];
    outcome.status = Stopped(ctx) ? StoppedStatus(ctx) : RunStep(steps[i], step);
    outcome.notices = std::move(step.notices);
    outcome.added_entries = std::move(step.added_entries);
    outcome.ran = true;
    if (!outcome.status.ok()) {
      size_t earliest = first_failed.load();
      while (i < earliest && !first_failed.compare_exchange_weak(earliest, i)) {
      }
    }
  };
  // Every thread's that has steps to take, the caller's among them: each thread is counted
  // before it starts, by the thread that starts it.
  std::atomic<int> with_steps{1};
  auto done_with_steps = [&] {
    if (--with_steps == 0) spare.Close();
  };
  auto run_what_is_left = [&] {
    order_steps();
    for (size_t n = next++; n < order.size(); n = next++)
      if (may_start(order[n])) run_step(order[n]);
    done_with_steps();
    // No piece is ever offered when no file is large enough for pieces: the thread ends at once,
    // so that none is left to wake and join once X1 is done.
    if (pieces) spare.Serve();
  };

  // The caller begins X1 at once, and X1 is the longest of the steps in a small data set: the
  // first worker orders the steps and starts the others, which would otherwise delay it.
  std::vector<std::thread> workers;  // changed only by the first worker
  auto start_the_others = [&] {
    order_steps();
    for (int t = 2; t < sequence_threads; ++t) {
      ++with_steps;
      try {
        workers.emplace_back(run_what_is_left);
      } catch (const std::system_error&) {
        // A thread the system will not give leaves its share to the others.
        --with_steps;
        break;
      }
    }
    run_what_is_left();
  };
  std::thread first_worker;
  if (AnyFileBesideTheCallers(ctx, steps)) {
    ++with_steps;
    try {
      first_worker = std::thread(start_the_others);
    } catch (const std::system_error&) {
      --with_steps;
    }
  }
  for (size_t i = 0; i < kCallerSteps; ++i)
    if (may_start(i)) run_step(i);
  run_what_is_left();
  // The first worker has started every other one before it ends.
  if (first_worker.joinable()) first_worker.join();
  for (std::thread& worker : workers) worker.join();

  // Taken over in the order of the steps; a step that did not run stands after a failure.
  Status first_failure;
  for (StepOutcome& outcome : outcomes) {
    if (!outcome.ran) continue;
    ctx.notices.insert(ctx.notices.end(), outcome.notices.begin(), outcome.notices.end());
    ctx.added_entries.insert(ctx.added_entries.end(), outcome.added_entries.begin(),
                             outcome.added_entries.end());
    if (first_failure.ok()) first_failure = outcome.status;
  }
  return first_failure;
}

}  // namespace

Status EnsureCountFile(ConversionContext& ctx) {
  bool opened = false;
  Status s = OpenVer4File(ctx, "CNT.TXT", &opened);
  if (!s.ok()) return s;
  if (opened) return ctx.reader.CloseSourceChannel();
  // Four empty lines, "30", "50", four empty lines: 24 bytes.
  std::unique_ptr<LineWriter> out;
  s = LineWriter::Open(ctx.fs, ctx.PathOf("CNT.TXT"), &out);
  if (!s.ok()) return s;
  for (const char* line : {"", "", "", "", "30", "50", "", "", "", ""}) out->PrintLine({line});
  return out->Close();
}

Status RunConversionSequence(ConversionContext& ctx, int threads) {
  const std::vector<Step> steps = Steps();
  if (threads > 1) return RunOnThreads(ctx, steps, threads);
  for (const Step& step : steps) {
    Status s = Stopped(ctx) ? StoppedStatus(ctx) : RunStep(step, ctx);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

int DefaultConversionThreads() {
  unsigned processors = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(processors, 1u, 8u));
}

int ConversionThreadsBeside(size_t runs) {
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  const unsigned shared =
      processors / static_cast<unsigned>(std::clamp<size_t>(runs, 1, processors));
  return std::clamp(static_cast<int>(shared), 1, DefaultConversionThreads());
}

}  // namespace ver4conv
