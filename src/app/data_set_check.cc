#include "app/data_set_check.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "base/trim.h"
#include "conversions/n1_lines.h"
#include "conversions/out_of_memory.h"
#include "settings/dictionary_entries.h"
#include "soil/dictionary_codes.h"
#include "soil/dictionary_memo.h"
#include "textio/file_lines.h"
#include "textio/source_reader.h"

namespace ver4conv {
namespace {

const char* const kDictionaries[3] = {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"};

bool IsNoCode(std::string_view code) { return code == "000" || code == "0000"; }

constexpr int64_t kBytesWorthThreads = 4 << 20;

// One file of a data set to count, and what was counted (-1: not counted).
struct FileJob {
  const char* name;
  std::string path;
  int field_count;
  int64_t length = -1;
  int count = -1;
};

// Runs `work` on every job, the largest file first, on up to `threads` threads when the file
// system may be shared between them, and gives the failure of the earliest job in `*jobs` that
// failed: the one a count file after file would have stopped at. A thread the system will not
// give leaves its share to the others.
template <typename Work>
Status RunJobs(FileSystem& fs, std::vector<FileJob>* jobs, int threads, Work work) {
  std::vector<size_t> order(jobs->size());
  for (size_t i = 0; i < jobs->size(); ++i) {
    order[i] = i;
    (*jobs)[i].length = fs.FileLength((*jobs)[i].path);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return (*jobs)[a].length > (*jobs)[b].length; });
  std::vector<Status> outcomes(jobs->size());
  std::atomic<size_t> next{0};
  auto take_jobs = [&] {
    // Memory that runs out fails the job; on a helper thread it would end the program.
    for (size_t k; (k = next.fetch_add(1)) < order.size();) {
      FileJob& job = (*jobs)[order[k]];
      outcomes[order[k]] = FailingWhenOutOfMemory(job.path, [&] { return work(job); });
    }
  };
  // A small data set is counted sooner than threads are started for it.
  int64_t total = 0;
  for (const FileJob& job : *jobs) total += std::max<int64_t>(job.length, 0);
  if (!fs.SafeForThreads() || total < kBytesWorthThreads) threads = 1;
  std::vector<std::thread> helpers;
  for (int t = 1; t < std::min<int>(threads, static_cast<int>(jobs->size())); ++t) {
    try {
      helpers.emplace_back(take_jobs);
    } catch (const std::system_error&) {
      break;
    }
  }
  take_jobs();
  for (std::thread& helper : helpers) helper.join();
  for (const Status& outcome : outcomes)
    if (!outcome.ok()) return outcome;
  return Status();
}

// The three dictionaries, read at the first code that needs them and then shared by the files
// checked side by side: a data set of no codes needs no dictionary (nor a pattern folder set).
class Dictionaries {
 public:
  Dictionaries(FileSystem& fs, const std::string& old_pattern_folder,
               const DictionaryMemo* memo = nullptr)
      : fs_(fs), folder_(old_pattern_folder), memo_(memo) {}

  // Null when a dictionary could not be read; status() then says why.
  const std::array<std::shared_ptr<const DictionaryCodes>, 3>* Known() {
    std::call_once(once_, [this] {
      for (int d = 0; d < 3 && status_.ok(); ++d) known_[d] = Read(folder_ + kDictionaries[d]);
    });
    return status_.ok() ? &known_ : nullptr;
  }
  // Only once every file is done.
  const Status& status() const { return status_; }

 private:
  // The codes of the dictionary `name`; null, and status_ set, when it cannot be read. Right
  // after a run wrote it, the file holds what the run remembered, and is not read as entries
  // again.
  std::shared_ptr<const DictionaryCodes> Read(const std::string& name) {
    std::string bytes;
    status_ = fs_.ReadFile(name, &bytes);
    if (!status_.ok()) return nullptr;
    if (std::shared_ptr<const DictionaryCodes> codes =
            memo_ ? memo_->CodesOf(name, bytes) : nullptr)
      return codes;
    auto codes = std::make_shared<DictionaryCodes>();
    status_ = ForEachDictionaryEntry(name, std::move(bytes),
                                     [&](const DictionaryEntry& entry) { codes->Add(entry[0]); });
    return status_.ok() ? codes : nullptr;
  }

  FileSystem& fs_;
  const std::string folder_;
  const DictionaryMemo* memo_;
  std::once_flag once_;
  Status status_;
  std::array<std::shared_ptr<const DictionaryCodes>, 3> known_;
};

// Of each code met, the first line it stands on: the same few codes again and again, each taken
// once.
class FirstRecords {
 public:
  void Take(const std::array<std::string_view, 6>& codes, int line,
            std::map<std::pair<std::string, std::string>, int>* records) {
    for (int i = 0; i < 6; ++i) {
      std::optional<uint64_t> number = CodeNumber(codes[i]);
      if (number && !met_[i % 3].Insert(*number)) continue;
      records->insert({{kDictionaries[i % 3], CodeKey(codes[i])}, line});
    }
  }

 private:
  std::array<CodeNumberSet, 3> met_;  // by dictionary
};

// One file of codes (N1.txt or N1A.txt) checked against the dictionaries: the codes they lack,
// each at its first line in the file.
struct CodeFile {
  explicit CodeFile(const char* file_name) : name(file_name) {}

  // Reads `folder`'s file whole; `first_records`, when given, takes the first line of each code.
  Status Check(FileSystem& fs, const std::string& folder, Dictionaries& dictionaries,
               std::map<std::pair<std::string, std::string>, int>* first_records) {
    const std::array<std::shared_ptr<const DictionaryCodes>, 3>* known = nullptr;
    bool failed = false;
    CodesMet lines_met;
    FirstRecords first;
    std::set<std::pair<int, std::string>> reported;
    int n = 0;
    Status s = ForEachLine(fs, folder + name, [&](std::string_view line) {
      ++n;
      std::array<std::string_view, 6> codes;
      if (lines_met.Met(line) || !CodesOfLine(name, line, &codes) || !lines_met.Insert(line, codes))
        return;
      if (first_records) first.Take(codes, n, first_records);
      if (failed) return;
      bool any_code = false;
      for (std::string_view code : codes) any_code = any_code || !IsNoCode(TrimmedView(code));
      if (any_code && !known) {
        known = dictionaries.Known();
        failed = !known;
        if (failed) return;
      }
      for (int i = 0; i < 6; ++i) {
        const int d = i % 3;
        std::string_view code = TrimmedView(codes[i]);
        if (code.empty() || IsNoCode(code) || (*known)[d]->Holds(code)) continue;
        // Each missing code is named once, at its first line.
        if (!reported.insert({d, CodeKey(code)}).second) continue;
        missing.push_back({kDictionaries[d], std::string(code), name, n});
      }
    });
    if (s.ok()) {
      lines = n;
      read = true;
    }
    return s;
  }

  const char* name;
  std::vector<MissingCode> missing;
  int lines = 0;
  bool read = false;
};

// The codes missing from both files, as a check of one file after the other names them: each
// once, at its first line, N1.txt's first.
void MissingInOrder(const std::array<CodeFile, 2>& code_files, DataSetCheck* check) {
  std::set<std::pair<std::string, std::string>> reported;
  for (const CodeFile& code_file : code_files) {
    for (const MissingCode& missing : code_file.missing)
      if (reported.insert({missing.dictionary, CodeKey(missing.code)}).second)
        check->missing_codes.push_back(missing);
  }
}

// The files written one line per record whose lines do not match the records counted.
void FindMismatches(const std::map<std::string, int>& records,
                    const std::map<std::string, int>& lines, DataSetCheck* check) {
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    auto read = records.find(layout.ver4_name);
    if (!layout.one_line_per_record || read == records.end()) continue;
    for (const char* output : layout.outputs) {
      auto written = lines.find(output);
      const int count = written == lines.end() ? 0 : written->second;
      if (count != read->second)
        check->mismatches.push_back({layout.ver4_name, read->second, output, count});
    }
  }
}

// N1.txt and N1A.txt read as jobs of RunJobs, for their codes and their lines at once.
class CodeFilesReader {
 public:
  CodeFilesReader(FileSystem& fs, const std::string& folder, const std::string& old_pattern_folder,
                  const DictionaryMemo* memo)
      : fs_(fs), folder_(folder), dictionaries_(fs, old_pattern_folder, memo) {}

  static bool Reads(std::string_view name) { return name == "N1.txt" || name == "N1A.txt"; }

  // The job of one of the two files, which is there.
  Status Read(FileJob& job) {
    CodeFile& code_file = files_[job.name == std::string_view(files_[0].name) ? 0 : 1];
    Status read =
        code_file.Check(fs_, folder_, dictionaries_, &code_file == &files_[1] ? &first_ : nullptr);
    if (read.ok()) job.count = code_file.lines;
    return read;
  }
  // Once every job is done; `read` is the first failure among the two files' jobs.
  void Finish(const std::vector<FileJob>& jobs, const Status& read, CodeFilesCheck* result) {
    *result = CodeFilesCheck();
    result->read = read;
    for (const FileJob& job : jobs)
      if (Reads(job.name) && job.count >= 0) result->lines[job.name] = job.count;
    result->dictionaries = dictionaries_.status();
    DataSetCheck found;
    MissingInOrder(files_, &found);
    result->missing_codes = std::move(found.missing_codes);
    result->first_records_known = files_[1].read;
    if (result->first_records_known) result->first_records = std::move(first_);
  }

 private:
  FileSystem& fs_;
  const std::string& folder_;
  Dictionaries dictionaries_;
  std::array<CodeFile, 2> files_ = {CodeFile("N1.txt"), CodeFile("N1A.txt")};
  std::map<std::pair<std::string, std::string>, int> first_;
};

}  // namespace

const std::vector<Ver4FileLayout>& Ver4FileLayouts() {
  static const std::vector<Ver4FileLayout> layouts = {
      {"X1.TXT", 4, {"N1.txt", "N1A.txt"}, true},
      {"X4.TXT", 5, {"N4.txt"}, false},
      {"X11.TXT", 5, {"N11.txt"}, false},
      {"X3.TXT", 7, {"N3.txt", "N3_1.txt"}, false},
      {"X12.TXT", 3, {"N12.txt"}, false},
      {"X120.TXT", 3, {"G101.txt"}, false},
      {"X5.TXT", 11, {"N5.txt", "N5.hed", "N5.hd2"}, false},
      {"R30.TXT", 6, {"G30.txt"}, false},
      {"R31.TXT", 6, {"G31.txt"}, false},
      {"R34.TXT", 6, {"G34.txt"}, false},
      {"R35.TXT", 6, {"G35.txt"}, false},
      {"R32.TXT", 6, {"G32.txt"}, false},
      {"R33.TXT", 6, {"G33.txt"}, false},
      {"R41.TXT", 11, {"G41.txt", "G41A.txt", "G41B.txt"}, false},
      {"X14.TXT", 4, {"MITUDO.txt"}, false},
      {"R72.TXT", 8, {"G72.txt"}, false},
      {"R13.TXT", 4, {"N13.txt"}, false},
      {"X6.TXT", 68, {"N6.txt", "D40.txt"}, false},
      {"X7.TXT", 68, {"N7.txt"}, false},
      {"L200.TXT", 15, {"G9053.txt", "G9054.txt", "G9055.txt"}, false},
      {"L201.TXT", 15, {"G9051.txt", "G90511.txt"}, false},
      {"K100.TXT", 0, {"G100.TXT"}, false},
      {"L202.TXT", 15, {"G9033.txt"}, false},
  };
  return layouts;
}

Status CountVer4Records(FileSystem& fs, const std::string& folder,
                        std::map<std::string, int>* records, int threads,
                        const std::map<std::string, int>& known) {
  records->clear();
  std::vector<FileJob> jobs;
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    if (layout.field_count == 0) continue;
    auto counted = known.find(layout.ver4_name);
    if (counted != known.end()) {
      (*records)[layout.ver4_name] = counted->second;
      continue;
    }
    jobs.push_back({layout.ver4_name, folder + layout.ver4_name, layout.field_count});
  }
  Status s = RunJobs(fs, &jobs, threads, [&fs](FileJob& job) {
    if (job.length < 1) return Status();
    SourceReader reader(fs);
    bool opened = false;
    Status s = reader.OpenSourceFile(job.path, &opened);
    if (!s.ok() || !opened) return s;
    reader.SetRecordMark(2, 1);
    int count = 0;
    for (;;) {
      reader.ReadSourceRecord(job.field_count, 2);
      if (reader.RecordMark(2) == SourceEndMark) break;
      ++count;
    }
    s = reader.CloseSourceChannel();
    if (s.ok()) job.count = count;
    return s;
  });
  for (const FileJob& job : jobs)
    if (job.count >= 0) (*records)[job.name] = job.count;
  return s;
}

Status CountOldReleaseLines(FileSystem& fs, const std::string& folder,
                            std::map<std::string, int>* lines, int threads) {
  lines->clear();
  std::vector<FileJob> jobs;
  for (const Ver4FileLayout& layout : Ver4FileLayouts())
    for (const char* output : layout.outputs) jobs.push_back({output, folder + output, 0});
  Status s = RunJobs(fs, &jobs, threads, [&fs](FileJob& job) {
    if (job.length < 0) return Status();
    return CountLinesOfFile(fs, job.path, &job.count);
  });
  for (const FileJob& job : jobs)
    if (job.count >= 0) (*lines)[job.name] = job.count;
  return s;
}

Status FirstRecordsOfCodes(FileSystem& fs, const std::string& folder,
                           std::map<std::pair<std::string, std::string>, int>* records) {
  records->clear();
  if (fs.FileLength(folder + "N1A.txt") < 0) return Status();
  FirstRecords first;
  CodesMet lines_met;
  int n = 0;
  return ForEachLine(fs, folder + "N1A.txt", [&](std::string_view line) {
    ++n;
    std::array<std::string_view, 6> codes;
    if (lines_met.Met(line) || !CodesOfLine("N1A.txt", line, &codes) ||
        !lines_met.Insert(line, codes))
      return;
    first.Take(codes, n, records);
  });
}

std::string DictionaryCodeKey(const std::string& code) { return CodeKey(code); }

Status CheckConvertedDataSet(FileSystem& fs, const std::string& folder,
                             const std::string& old_pattern_folder,
                             const std::map<std::string, int>& records, DataSetCheck* check) {
  *check = DataSetCheck();
  Dictionaries dictionaries(fs, old_pattern_folder);
  std::array<CodeFile, 2> code_files = {CodeFile("N1.txt"), CodeFile("N1A.txt")};
  for (CodeFile& code_file : code_files) {
    if (fs.FileLength(folder + code_file.name) < 0) continue;
    Status s = code_file.Check(fs, folder, dictionaries, nullptr);
    if (!dictionaries.status().ok()) return dictionaries.status();
    if (!s.ok()) return s;
  }
  MissingInOrder(code_files, check);

  if (records.empty()) return Status();
  std::map<std::string, int> lines;
  Status s = CountOldReleaseLines(fs, folder, &lines);
  if (!s.ok()) return s;
  FindMismatches(records, lines, check);
  return Status();
}

void CheckCodeFiles(FileSystem& fs, const std::string& folder,
                    const std::string& old_pattern_folder, int threads, CodeFilesCheck* result,
                    const DictionaryMemo* memo) {
  CodeFilesReader reader(fs, folder, old_pattern_folder, memo);
  std::vector<FileJob> jobs;
  for (const char* name : {"N1.txt", "N1A.txt"}) jobs.push_back({name, folder + name, 0});
  Status read = RunJobs(fs, &jobs, threads, [&](FileJob& job) { return reader.Read(job); });
  reader.Finish(jobs, read, result);
}

Status CheckRunResult(FileSystem& fs, const std::string& folder,
                      const std::string& old_pattern_folder,
                      const std::map<std::string, int>& records, int threads,
                      const CodeFilesCheck* x1_outputs, RunCheck* result,
                      const std::map<std::string, int>* counted, const DictionaryMemo* memo) {
  *result = RunCheck();
  CodeFilesReader reader(fs, folder, old_pattern_folder, memo);
  std::vector<FileJob> jobs;
  for (const Ver4FileLayout& layout : Ver4FileLayouts())
    for (const char* output : layout.outputs)
      if ((!x1_outputs || !CodeFilesReader::Reads(output)) && !(counted && counted->count(output)))
        jobs.push_back({output, folder + output, 0});
  // X1's outputs are read for their codes and their lines at once, beside the line counts of the
  // others, unless they were read as soon as X1 was done.
  Status s = RunJobs(fs, &jobs, threads, [&](FileJob& job) {
    if (job.length < 0) return Status();
    if (CodeFilesReader::Reads(job.name)) return reader.Read(job);
    return CountLinesOfFile(fs, job.path, &job.count);
  });
  CodeFilesCheck read_now;
  if (!x1_outputs) reader.Finish(jobs, Status(), &read_now);
  const CodeFilesCheck& code_files = x1_outputs ? *x1_outputs : read_now;
  result->lines = code_files.lines;
  if (counted)
    for (const auto& [name, lines] : *counted)
      if (lines >= 0) result->lines[name] = lines;
  for (const FileJob& job : jobs)
    if (job.count >= 0) result->lines[job.name] = job.count;
  // A file that could not be read is told before a dictionary that could not, N1.txt and
  // N1A.txt first, as one after another would find them.
  if (!code_files.read.ok()) return code_files.read;
  if (!s.ok()) return s;
  if (!code_files.dictionaries.ok()) return code_files.dictionaries;
  result->check.missing_codes = code_files.missing_codes;
  if (code_files.first_records_known) {
    result->first_records = code_files.first_records;
    result->first_records_known = true;
  }
  if (!records.empty()) FindMismatches(records, result->lines, &result->check);
  return Status();
}

}  // namespace ver4conv
