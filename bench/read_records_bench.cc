// Reading a Ver4 file of about 1 MB of records through the source reader, as a conversion does.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/temporary_folder.h"
#include "textio/source_reader.h"

namespace ver4conv {
namespace {

void BM_ReadOneMegabyteOfRecords(benchmark::State& state) {
  std::string folder;
  if (!MakeTemporaryFolder("ver4conv-bench-", &folder).ok()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  std::string line = "  1,   1.50,2.25," + Sjis("砂と粘土の互層") + "\r\n";
  std::string contents;
  while (contents.size() < 1000000) contents += line;
  std::ofstream(folder + "/X1.TXT", std::ios::binary) << contents;

  DriveTable drives;
  drives.Map('C', folder);
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  SourceReader reader(*fs);
  int64_t records = 0;
  for (auto _ : state) {
    bool opened = false;
    if (!reader.OpenSourceFile("C:\\X1.TXT", &opened).ok() || !opened) {
      state.SkipWithError("cannot open X1.TXT");
      break;
    }
    for (;;) {
      reader.ReadSourceRecord(4, 2);
      if (reader.RecordMark(2) == SourceEndMark) break;
      ++records;
    }
    if (!reader.CloseSourceChannel().ok()) {
      state.SkipWithError("cannot read X1.TXT");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * contents.size());
  state.counters["records"] = benchmark::Counter(records, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadOneMegabyteOfRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ver4conv
