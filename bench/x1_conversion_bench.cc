// The X1 conversion alone, as a run does it: the soil text of every layer of a realistic X1.TXT
// taken apart and looked up in the old release's dictionaries, N1.txt and N1A.txt written, the
// outputs checked and the dictionaries that gained entries written back. It is the one
// conversion that cannot be cut into pieces, so on a data set of many layers it sets the pace.
//
// Every iteration starts from the same dictionaries and a fresh copy of X1.TXT (neither timed),
// so each makes the same additions. Reported: the layers a second and the entries added.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <benchmark/benchmark.h>

#include "bench/realistic_data_set.h"
#include "conversions/conversion_sequence.h"
#include "conversions/conversions.h"
#include "platform/native_file_system.h"
#include "platform/temporary_folder.h"

namespace ver4conv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Arguments: the layers of X1.TXT and the entries of each dictionary.
void BM_ConvertX1(benchmark::State& state) {
  std::string root;
  if (!MakeTemporaryFolder("ver4conv-bench-", &root).ok())
    return state.SkipWithError("cannot make a temporary folder");
  bench::GeneratedDataSetOptions options;
  options.dictionary_entries = static_cast<int>(state.range(1));
  std::string error = bench::GenerateDataSet(root, static_cast<int>(state.range(0)), 1, options);
  if (!error.empty()) {
    fs::remove_all(root);
    return state.SkipWithError(error.c_str());
  }
  const fs::path site = fs::path(root) / "site", old = fs::path(root) / "patterns" / "old";
  const std::string x1 = ReadAll(site / "X1.TXT");
  std::map<fs::path, std::string> dictionaries;
  for (const auto& entry : fs::directory_iterator(old))
    dictionaries[entry.path()] = ReadAll(entry.path());

  DriveTable drives;
  drives.Map('C', root);
  std::unique_ptr<FileSystem> file_system = NewNativeFileSystem(drives);
  SoilDictionaries loaded;
  size_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [path, bytes] : dictionaries) WriteAll(path, bytes);
    WriteAll(site / "X1.TXT", x1);
    ConversionContext ctx(*file_system, "C:\\site", loaded);
    ctx.old_pattern_folder = "C:\\patterns\\old\\";
    ctx.system_folder = "C:\\system";
    ctx.threads = DefaultConversionThreads();  // as a run gives X1
    state.ResumeTiming();
    Status s = ConvertX1(ctx);
    if (!s.ok()) {
      state.SkipWithError(s.ToString().c_str());
      break;
    }
    added = ctx.added_entries.size();
  }
  state.counters["added"] = static_cast<double>(added);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  fs::remove_all(root);
}
BENCHMARK(BM_ConvertX1)
    ->ArgNames({"layers", "entries"})
    ->Args({10000, 1000})
    ->Args({100000, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ver4conv
