// The batch goal: a tree of 1,000 data sets the size of the bundled example, converted by
// "ver4conv batch" with --jobs 1, --jobs 6 and --jobs as many as the processors, against a plain
// recursive copy of the same tree, paired in every iteration. Every run starts from the
// example's own dictionaries, so the first data set adds the terms the others then find.
// Reported: the medians of the copy's time, of each batch's, of batch ÷ copy at --jobs
// processors and of --jobs 1 ÷ --jobs 6, and the peak resident memory of the run at --jobs
// processors. The batches print their progress lines on standard error.
//
// The tree lies under $VER4CONV_BENCH_FOLDER when set, else under the system's temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/cli/run_batch.h"
#include "bench/data_set_generator.h"
#include "bench/peak_memory.h"

namespace ver4conv::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDataSets = 1000;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_BatchOf1000ExamplesSideBySide(benchmark::State& state) {
  const char* chosen = std::getenv("VER4CONV_BENCH_FOLDER");
  const fs::path root =
      (chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path()) / "ver4conv-bench-jobs";
  DataSetFolders folders;
  std::string error = LayOutExample(root, &folders);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
#ifdef _WIN32
  state.SkipWithError("POSIX only: the settings name C:, mapped by the drive table");
  return;
#else
  fs::create_directories(folders.system / "drives");
  fs::create_directory_symlink(root, folders.system / "drives" / "c:");
#endif
  // Ten folders of a hundred data sets each, as sites are often kept.
  const fs::path tree = root / "tree";
  for (int i = 0; i < kDataSets; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "group%d/site%03d", i / 100, i % 100);
    fs::create_directories((tree / name).parent_path());
    fs::copy(folders.site, tree / name, fs::copy_options::recursive);
  }
  std::vector<std::pair<fs::path, std::string>> dictionaries;
  for (const auto& entry : fs::directory_iterator(folders.old_patterns))
    dictionaries.push_back({entry.path(), ReadBytes(entry.path())});
  auto reset = [&] {
    for (const auto& [path, bytes] : dictionaries) WriteBytes(path, bytes);
    std::error_code ignored;
    fs::remove_all(root / "out", ignored);
    fs::remove_all(root / "copy", ignored);
  };
  const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  auto batch = [&](int jobs) {
    reset();
    ConversionRequest request;
    request.source = tree.string();
    request.destination = (root / "out").string();
    request.options.answer = true;
    request.options.system_folder = folders.system.string();
    request.jobs = jobs;
    const auto start = Clock::now();
    const int status = RunBatchFromCommandLine(request);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) state.SkipWithError("a batch did not convert every data set");
    return seconds;
  };

  std::vector<double> copy, one, six, all, all_over_copy, one_over_six;
  int64_t peak = 0;
  for (auto _ : state) {
    reset();
    auto start = Clock::now();
    fs::copy(tree, root / "copy", fs::copy_options::recursive);
    copy.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    one.push_back(batch(1));
    six.push_back(batch(6));
    ResetPeakMemory();
    all.push_back(batch(processors));
    peak = std::max(peak, PeakMemoryBytes());
    all_over_copy.push_back(all.back() / copy.back());
    one_over_six.push_back(one.back() / six.back());
  }
  state.counters["processors"] = processors;
  state.counters["copy_s"] = Median(copy);
  state.counters["jobs1_s"] = Median(one);
  state.counters["jobs6_s"] = Median(six);
  state.counters["jobsP_s"] = Median(all);
  state.counters["jobsP_over_copy"] = Median(all_over_copy);
  state.counters["jobs1_over_jobs6"] = Median(one_over_six);
  state.counters["jobsP_peak_MB"] = static_cast<double>(peak) / (1 << 20);
  std::error_code ignored;
  fs::remove_all(root, ignored);
}
BENCHMARK(BM_BatchOf1000ExamplesSideBySide)->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ver4conv::bench
