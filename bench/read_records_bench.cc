// Reading a Ver4 file of about 1 MB of records through the source reader, as a conversion does:
// narrow records of short numbers and a text, and wide ones whose fields are mostly empty; and
// the large files of a realistic data set, checked as Shift-JIS as the conversions read them, and
// passed over as the scanner of a file in pieces passes over them.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/realistic_data_set.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/temporary_folder.h"
#include "textio/source_reader.h"

namespace ver4conv {
namespace {

// Reads `name` in `folder` to its end in every iteration, `field_count` fields a record.
// How a file's records are gone through: read as a conversion reads them, or passed over as the
// scanner of a file converted in pieces does.
enum class Records { kRead, kSkipped };

void ReadFile(benchmark::State& state, const std::string& folder, const std::string& name,
              int field_count, SourceText text, Records records_are = Records::kRead) {
  DriveTable drives;
  drives.Map('C', folder);
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  SourceReader reader(*fs);
  int64_t records = 0;
  for (auto _ : state) {
    bool opened = false;
    if (!reader.OpenSourceFile("C:\\" + name, &opened, text).ok() || !opened) {
      state.SkipWithError(("cannot open " + name).c_str());
      break;
    }
    if (records_are == Records::kSkipped) {
      while (reader.SkipSourceRecord(field_count)) ++records;
    } else {
      for (;;) {
        reader.ReadSourceRecord(field_count, 2);
        if (reader.RecordMark(2) == SourceEndMark) break;
        ++records;
      }
    }
    if (!reader.CloseSourceChannel().ok()) {
      state.SkipWithError(("cannot read " + name).c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fs->FileLength("C:\\" + name));
  state.counters["records"] = benchmark::Counter(records, benchmark::Counter::kAvgIterations);
}

void ReadRecords(benchmark::State& state, const std::string& line, int field_count) {
  std::string folder;
  if (!MakeTemporaryFolder("ver4conv-bench-", &folder).ok()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  std::string contents;
  while (contents.size() < 1000000) contents += line;
  std::ofstream(folder + "/RECORDS.TXT", std::ios::binary) << contents;
  ReadFile(state, folder, "RECORDS.TXT", field_count, SourceText::kAnyBytes);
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

// A realistic data set of 10,000 layers, made once for all the cases and removed at the end.
struct RealisticDataSet {
  RealisticDataSet() {
    if (MakeTemporaryFolder("ver4conv-bench-", &root).ok() &&
        bench::GenerateDataSet(root, 10000, 1).empty())
      site = root + "/site";
  }
  ~RealisticDataSet() {
    if (!root.empty()) std::filesystem::remove_all(root);
  }
  std::string root, site;  // site is empty when the data set could not be made
};

const std::string& RealisticSite() {
  static const RealisticDataSet data_set;
  return data_set.site;
}

// The large files of the data set with their field counts, in the order of their sizes.
struct LargeFile {
  const char* name;
  int field_count;
};
constexpr LargeFile kLargeFiles[] = {{"X6.TXT", 68}, {"X12.TXT", 3},  {"L201.TXT", 15},
                                     {"X7.TXT", 68}, {"R41.TXT", 11}, {"X1.TXT", 4}};

void BM_ReadRealisticFile(benchmark::State& state) {
  const LargeFile& file = kLargeFiles[state.range(0)];
  state.SetLabel(file.name);
  if (RealisticSite().empty()) return state.SkipWithError("cannot generate the data set");
  ReadFile(state, RealisticSite(), file.name, file.field_count, SourceText::kShiftJis);
}
BENCHMARK(BM_ReadRealisticFile)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The same files passed over record by record, as the scanner of a file in pieces does ahead
// of the pieces.
void BM_SkipRealisticFile(benchmark::State& state) {
  const LargeFile& file = kLargeFiles[state.range(0)];
  state.SetLabel(file.name);
  if (RealisticSite().empty()) return state.SkipWithError("cannot generate the data set");
  ReadFile(state, RealisticSite(), file.name, file.field_count, SourceText::kShiftJis,
           Records::kSkipped);
}
BENCHMARK(BM_SkipRealisticFile)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ver4conv
