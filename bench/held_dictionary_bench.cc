// One old-release dictionary as a run holds it: read and checked when the run first looks a term
// up, and, when the run added entries, written back with the check of the copy. The cost a
// conversion pays per dictionary, apart from its lookups, at 100 and 10,000 entries: read and
// taken apart, or taken over from start-up's reading of the same bytes; the copy read as entries
// after its writing, or beside it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/temporary_folder.h"
#include "soil/held_dictionary.h"

namespace ver4conv {
namespace {

// A KISHITU.TXT of `entries` lines of the usual layout: four-digit code, name padded to 20
// bytes, three empty fields and a number.
std::string KishituLines(int entries) {
  std::string bytes;
  for (int k = 0; k < entries; ++k) {
    char line[96];
    std::string name = Sjis("試験層") + std::to_string(k);
    name.resize(20, ' ');
    std::snprintf(line, sizeof line, "%04d,%s,    ,    ,    ,%4d\r\n", 5000 + k % 4000,
                  name.c_str(), k % 10000);
    bytes += line;
  }
  return bytes;
}

struct Way {
  bool add = false;
  bool entries_kept = false;  // as start-up leaves them for the first run
  bool check_beside = false;
};

void LoadAndWrite(benchmark::State& state, Way way) {
  std::string folder;
  if (!MakeTemporaryFolder("ver4conv-bench-", &folder).ok()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::string bytes = KishituLines(static_cast<int>(state.range(0)));
  DriveTable drives;
  drives.Map('C', folder);
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(folder + "/KISHITU.TXT", std::ios::binary | std::ios::trunc) << bytes;
    std::vector<DictionaryEntry> kept;
    if (way.entries_kept) (void)ParseDictionaryEntries("", bytes, &kept);
    state.ResumeTiming();
    HeldDictionary dictionary(SoilDictionary::kKishitu, "C:\\");
    Status s;
    if (way.entries_kept) {
      std::string read;
      s = fs->ReadFile("C:\\KISHITU.TXT", &read);
      if (s.ok()) s = dictionary.Take(std::move(read), false, &kept);
    } else {
      s = dictionary.Load(*fs);
    }
    if (s.ok() && way.add) {
      std::string code;
      bool moved = false;
      int64_t rank = 0;
      DictionaryEntry entry;
      s = dictionary.Add(Sjis("新しい土"), &code, &moved, &rank, &entry);
      if (s.ok()) s = dictionary.Write(*fs, way.check_beside);
    }
    if (!s.ok()) {
      state.SkipWithError(s.ToString().c_str());
      break;
    }
  }
  std::filesystem::remove_all(folder);
}

void BM_LoadDictionary(benchmark::State& state) { LoadAndWrite(state, {}); }
BENCHMARK(BM_LoadDictionary)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadKeptDictionary(benchmark::State& state) { LoadAndWrite(state, {.entries_kept = true}); }
BENCHMARK(BM_LoadKeptDictionary)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadAddAndWriteDictionary(benchmark::State& state) { LoadAndWrite(state, {.add = true}); }
BENCHMARK(BM_LoadAddAndWriteDictionary)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadAddAndWriteDictionaryCheckedBeside(benchmark::State& state) {
  LoadAndWrite(state, {.add = true, .check_beside = true});
}
BENCHMARK(BM_LoadAddAndWriteDictionaryCheckedBeside)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ver4conv
