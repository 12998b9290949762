// A batch of 100 generated data sets through "ver4conv batch", against converting one of them
// alone through the single command line run, start-up included. Reported: the time per data set
// in the batch, the time of the single run, and their ratio. Every run starts from the same
// dictionaries. The batch prints its progress lines on standard error.
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/cli/run_batch.h"
#include "app/cli/run_conversion.h"
#include "bench/data_set_generator.h"

namespace ver4conv::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDataSets = 100;

void BM_BatchOf100AgainstSingle(benchmark::State& state) {
  const char* chosen = std::getenv("VER4CONV_BENCH_FOLDER");
  const fs::path root =
      (chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path()) / "ver4conv-bench-batch";
  DataSetShape shape;
  shape.layers = static_cast<int>(state.range(0));
  DataSetFolders folders;
  std::string error = GenerateDataSet(root, shape, &folders);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
#ifdef _WIN32
  // The generated settings name drive C:, which the command line cannot map there.
  state.SkipWithError("POSIX only: the settings name C:, mapped by the drive table");
  return;
#else
  // The command line finds C: in the drive table of the system folder.
  fs::create_directories(folders.system / "drives");
  fs::create_directory_symlink(root, folders.system / "drives" / "c:");
#endif
  const fs::path tree = root / "tree";
  for (int i = 0; i < kDataSets; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "site%03d", i);
    // Some at the top of the tree, most one level down.
    const fs::path to = (i % 10 == 0 ? tree : tree / "group") / name;
    fs::create_directories(to.parent_path());
    fs::copy(folders.site, to, fs::copy_options::recursive);
  }
  std::vector<std::pair<fs::path, std::string>> dictionaries;
  for (const char* name : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    dictionaries.push_back({folders.old_patterns / name, ReadBytes(folders.old_patterns / name)});
  auto reset = [&] {
    for (const auto& [path, bytes] : dictionaries) WriteBytes(path, bytes);
    fs::remove_all(root / "out");
  };

  double batch_seconds = 0, single_seconds = 0;
  for (auto _ : state) {
    reset();
    ConversionRequest batch;
    batch.source = tree.string();
    batch.destination = (root / "out").string();
    batch.options.answer = true;
    batch.options.system_folder = folders.system.string();
    auto start = Clock::now();
    int status = RunBatchFromCommandLine(batch);
    batch_seconds += std::chrono::duration<double>(Clock::now() - start).count();

    reset();
    ConversionRequest single;
    single.source = folders.site.string();
    single.destination = (root / "out" / "single").string();
    single.options.answer = true;
    single.options.system_folder = folders.system.string();
    start = Clock::now();
    status |= RunConversionFromCommandLine(single);
    single_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) state.SkipWithError("a run did not convert");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["per_data_set_s"] = batch_seconds / n / kDataSets;
  state.counters["single_s"] = single_seconds / n;
  state.counters["ratio"] = batch_seconds / kDataSets / single_seconds;
  fs::remove_all(root);
}
BENCHMARK(BM_BatchOf100AgainstSingle)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ver4conv::bench
