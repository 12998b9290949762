// Reading a Ver4 file of about 1 MB of records through the source reader, as a conversion does:
// narrow records of short numbers and a text, and wide ones whose fields are mostly empty.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/temporary_folder.h"
#include "textio/source_reader.h"

namespace ver4conv {
namespace {

void ReadRecords(benchmark::State& state, const std::string& line, int field_count) {
  std::string folder;
  if (!MakeTemporaryFolder("ver4conv-bench-", &folder).ok()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  std::string contents;
  while (contents.size() < 1000000) contents += line;
  std::ofstream(folder + "/RECORDS.TXT", std::ios::binary) << contents;

  DriveTable drives;
  drives.Map('C', folder);
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  SourceReader reader(*fs);
  int64_t records = 0;
  for (auto _ : state) {
    bool opened = false;
    if (!reader.OpenSourceFile("C:\\RECORDS.TXT", &opened).ok() || !opened) {
      state.SkipWithError("cannot open RECORDS.TXT");
      break;
    }
    for (;;) {
      reader.ReadSourceRecord(field_count, 2);
      if (reader.RecordMark(2) == SourceEndMark) break;
      ++records;
    }
    if (!reader.CloseSourceChannel().ok()) {
      state.SkipWithError("cannot read RECORDS.TXT");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * contents.size());
  state.counters["records"] = benchmark::Counter(records, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(folder);
}

void BM_ReadOneMegabyteOfRecords(benchmark::State& state) {
  ReadRecords(state, "  1,   1.50,2.25," + Sjis("砂と粘土の互層") + "\r\n", 4);
}
BENCHMARK(BM_ReadOneMegabyteOfRecords)->Unit(benchmark::kMillisecond);

// The layout of X6.TXT: 68 fields, two of them names among twenty slots, most of them empty.
void BM_ReadOneMegabyteOfWideRecords(benchmark::State& state) {
  ReadRecords(state,
              "1,T-1,1,,1.15,1.45,3,30" + std::string(21, ',') + Sjis("礫混じり砂,粘土質シルト") +
                  std::string(38, ',') + "\r\n",
              68);
}
BENCHMARK(BM_ReadOneMegabyteOfWideRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ver4conv
