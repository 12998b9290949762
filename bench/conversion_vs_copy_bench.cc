// The speed goal: a whole conversion as the command line runs it (the conversion and the check
// after it, on the native file system) against a plain recursive copy of the same source folder,
// paired in every iteration, on the bundled example and on generated data sets of two shapes: the
// small one of 1,000 to 100,000 layers cycling through the example's, and the realistic one of
// 100 to 1,000,000 layers. Each run starts from the same dictionaries, so every run makes the
// same additions. Reported per case: the median-friendly ratio of the two times, both times, the
// peak resident memory during the conversion (run_MB: how far it rose above what the process
// held before) and the number of entries the run added.
//
// The data sets lie under $VER4CONV_BENCH_FOLDER when set (to measure on a real disk rather
// than a memory file system), else under the system's temporary folder. The conversion uses as
// many threads as the front ends do, or $VER4CONV_BENCH_THREADS (1: one file after another).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <benchmark/benchmark.h>

#include "app/cli/data_set_outcome.h"
#include "app/cli/recording_ui.h"
#include "app/execute_command.h"
#include "app/start_up.h"
#include "bench/data_set_generator.h"
#include "bench/peak_memory.h"
#include "bench/realistic_data_set.h"
#include "conversions/conversion_sequence.h"
#include "platform/native_file_system.h"
#include "platform/user_interface.h"

namespace ver4conv::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class QuietUserInterface : public UserInterface {
 public:
  void ShowMessage(MessageKind, const std::string&, const std::string& text) override {
    last_message = text;
  }
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  void SetMessageLine(const std::string&) override {}
  void SetBusy(bool) override {}
  void ProcessPendingEvents() override {}
  void FocusAndSelect(TextBox) override {}
  std::string last_message;
};

fs::path BenchRoot(const std::string& name) {
  const char* chosen = std::getenv("VER4CONV_BENCH_FOLDER");
  return (chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path()) /
         ("ver4conv-bench-" + name);
}

int ConversionThreads() {
  const char* chosen = std::getenv("VER4CONV_BENCH_THREADS");
  return chosen && std::atoi(chosen) > 0 ? std::atoi(chosen) : DefaultConversionThreads();
}

int64_t FolderBytes(const fs::path& folder) {
  int64_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += static_cast<int64_t>(entry.file_size());
  return bytes;
}

struct PairedRun {
  double copy_seconds = 0, convert_seconds = 0;
  int64_t peak_bytes = 0;
  int64_t resident_bytes = 0;  // before the conversion
  size_t added = 0;
  std::string error;
};

class ConversionAgainstCopy {
 public:
  explicit ConversionAgainstCopy(const DataSetFolders& folders) : folders_(folders) {
    for (const auto& entry : fs::directory_iterator(folders_.old_patterns))
      dictionaries_[entry.path()] = ReadBytes(entry.path());
  }

  PairedRun Run() {
    PairedRun run;
    // Every run starts from the same old pattern folder and empty output folders.
    std::error_code error;
    for (const auto& [path, bytes] : dictionaries_) WriteBytes(path, bytes);
    fs::remove_all(folders_.root / "copy", error);
    fs::remove_all(folders_.root / "out", error);

    Clock::time_point start = Clock::now();
    fs::copy(folders_.site, folders_.root / "copy", fs::copy_options::recursive, error);
    run.copy_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (error) {
      run.error = "copy: " + error.message();
      return run;
    }

    DriveTable drives;
    drives.Map('C', folders_.root.string());
    std::unique_ptr<FileSystem> file_system = NewNativeFileSystem(drives);
    QuietUserInterface ui;
    Platform platform{*file_system, ui, "C:\\system"};
    platform.conversion_threads = ConversionThreads();
    AppState state;
    if (!StartUp(platform, state)) {
      run.error = "start-up: " + ui.last_message;
      return run;
    }
    // What the command line does for one data set: the conversion and the check after it.
    RecordingUserInterface recording(nullptr, true);
    Platform run_platform{*file_system, recording, "C:\\system"};
    run_platform.conversion_threads = platform.conversion_threads;
    ResetPeakMemory();
    run.resident_bytes = ResidentMemoryBytes();
    start = Clock::now();
    DataSetOutcome outcome =
        ConvertDataSet(run_platform, state, recording, "C:\\site", "C:\\out", ".");
    run.convert_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peak_bytes = PeakMemoryBytes();
    for (const AddedEntry& entry : outcome.added) run.added += entry.dictionary.empty() ? 0 : 1;
    if (outcome.result != DataSetResult::kConverted) run.error = "conversion: " + outcome.message;
    return run;
  }

 private:
  DataSetFolders folders_;
  std::map<fs::path, std::string> dictionaries_;
};

void Measure(benchmark::State& state, const DataSetFolders& folders) {
  ConversionAgainstCopy pair(folders);
  PairedRun warm = pair.Run();  // fills the page cache; not counted
  if (!warm.error.empty()) {
    state.SkipWithError(warm.error.c_str());
    return;
  }
  double copy = 0, convert = 0;
  int64_t peak = 0, grown = 0;
  size_t added = 0;
  for (auto _ : state) {
    PairedRun run = pair.Run();
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(run.convert_seconds);
    copy += run.copy_seconds;
    convert += run.convert_seconds;
    peak = std::max(peak, run.peak_bytes);
    grown = std::max(grown, run.peak_bytes - run.resident_bytes);
    added = run.added;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = convert / copy;
  state.counters["convert_ms"] = 1000 * convert / n;
  state.counters["copy_ms"] = 1000 * copy / n;
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  // What the conversion itself took beyond what the process held before it.
  state.counters["run_MB"] = static_cast<double>(grown) / (1 << 20);
  state.counters["data_MB"] = static_cast<double>(FolderBytes(folders.site)) / (1 << 20);
  state.counters["added"] = static_cast<double>(added);
  state.counters["threads"] = ConversionThreads();
}

void BM_BundledExample(benchmark::State& state) {
  DataSetFolders folders;
  std::string error = LayOutExample(BenchRoot("example"), &folders);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  Measure(state, folders);
  fs::remove_all(folders.root);
}

// Arguments: the layers of X1.TXT and the entries of each dictionary.
void BM_GeneratedDataSet(benchmark::State& state) {
  DataSetShape shape;
  shape.layers = static_cast<int>(state.range(0));
  shape.dictionary_entries = static_cast<int>(state.range(1));
  DataSetFolders folders;
  std::string error = GenerateDataSet(
      BenchRoot(std::to_string(shape.layers) + "-" + std::to_string(shape.dictionary_entries)),
      shape, &folders);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  Measure(state, folders);
  fs::remove_all(folders.root);
}

// Arguments: the layers of X1.TXT and the entries of each dictionary. Data shaped like real
// boring logs (every Ver4 file at its real share of bytes, 800 compound soil texts, 1% new
// terms, some numbers too wide), seed 1.
void BM_RealisticDataSet(benchmark::State& state) {
  const int layers = static_cast<int>(state.range(0));
  GeneratedDataSetOptions options;
  options.dictionary_entries = static_cast<int>(state.range(1));
  DataSetFolders folders;
  folders.root = BenchRoot("realistic-" + std::to_string(layers) + "-" +
                           std::to_string(options.dictionary_entries));
  folders.site = folders.root / "site";
  folders.old_patterns = folders.root / "patterns" / "old";
  folders.system = folders.root / "system";
  std::string error = GenerateDataSet(folders.root, layers, 1, options);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  Measure(state, folders);
  fs::remove_all(folders.root);
}

BENCHMARK(BM_BundledExample)->UseManualTime()->Unit(benchmark::kMillisecond);
// The size goal: linear in layers, at dictionaries of 1,000 entries.
BENCHMARK(BM_GeneratedDataSet)
    ->ArgNames({"layers", "entries"})
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Args({100000, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The dictionary goal: 10,000 layers against dictionaries of 100 and of 10,000 entries.
BENCHMARK(BM_GeneratedDataSet)
    ->ArgNames({"layers", "entries"})
    ->Args({10000, 100})
    ->Args({10000, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The goals on realistic data: conversion within 5x of the copy, time linear in layers, flat
// memory, and dictionaries of 10,000 entries costing at most twice those of 100.
BENCHMARK(BM_RealisticDataSet)
    ->ArgNames({"layers", "entries"})
    ->Args({100, 1000})
    ->Args({10000, 1000})
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({10000, 100})
    ->Args({10000, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ver4conv::bench
