#include "bench/data_set_generator.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/encoding.h"

namespace ver4conv::bench {
namespace fs = std::filesystem;
namespace {

const fs::path kExamples = VER4CONV_EXAMPLES_DIR;

// Soil texts that the generated dictionaries know whole: a layer with one of them adds nothing.
const char* const kKnownSoils[] = {
    "砂",
    "粘土",
    "シルト",
    "礫",
    "砂礫",
    "細砂",
    "中砂",
    "粗砂",
    "砂質粘土",
    "シルト質砂",
    "粘土質シルト",
    "ローム",
    "腐植土",
    "玉石",
    "礫混じり砂",
    "砂混じり粘土",
    "シルト混じり細砂",
    "貝殻混じり砂",
    "粘土混じり砂礫",
    "腐植物混じり粘土",
    "有機物混じりシルト",
    "砂質シルト",
    "礫質砂",
    "有機質粘土",
    "火山灰質砂",
    "砂と粘土の互層",
    "シルトと細砂の互層",
    "礫混じり砂と粘土の互層",
};

// The number in full-width digits, as a term of a Japanese log would carry it.
std::string WideNumber(int n) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string text;
  for (char c : std::to_string(n)) text += kDigits[c - '0'];
  return text;
}

// The text of the `serial`-th layer that brings a new term: mostly a base soil, one in ten an
// admixture and one in ten a quality, so that no range for added codes runs full at 100,000
// layers.
std::string NewTermSoil(int serial) {
  switch (serial % 10) {
    case 8:
      return "新" + WideNumber(serial) + "混じり砂";
    case 9:
      return "新" + WideNumber(serial) + "質粘土";
    default:
      return "新" + WideNumber(serial) + "土";
  }
}

std::string Padded(const std::string& sjis_name) {
  return sjis_name + std::string(sjis_name.size() < 20 ? 20 - sjis_name.size() : 0, ' ');
}

// One line of the old release's dictionaries; MAJIRI.TXT and SHITU.TXT codes have a blank in
// front.
std::string DictionaryLine(int code, int digits, const std::string& utf8_name, int number) {
  char code_text[8], tail[32];
  std::snprintf(code_text, sizeof code_text, digits == 3 ? " %03d" : "%04d", code);
  std::snprintf(tail, sizeof tail, ",    ,    ,    ,%4d\r\n", number % 10000);
  return code_text + ("," + Padded(Sjis(utf8_name))) + tail;
}

struct Entry {
  int code;
  const char* name;
};

// The real entries first, then entries of the same kind up to `total`, with names no layer
// text holds and codes outside the range kept for added entries.
std::string Dictionary(const std::vector<Entry>& low, const std::vector<Entry>& high, int digits,
                       int total, const std::string& filler_word,
                       const std::vector<std::pair<int, int>>& filler_ranges) {
  std::string bytes;
  int number = 0;
  for (const Entry& e : low) bytes += DictionaryLine(e.code, digits, e.name, ++number);
  for (const Entry& e : high) bytes += DictionaryLine(e.code, digits, e.name, ++number);
  int fillers = total - static_cast<int>(low.size() + high.size());
  for (int k = 0; k < fillers; ++k) {
    const auto& [first, last] = filler_ranges[k % filler_ranges.size()];
    int code = first + (k / static_cast<int>(filler_ranges.size())) % (last - first + 1);
    bytes += DictionaryLine(code, digits, "試" + WideNumber(k) + filler_word, ++number);
  }
  return bytes;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// `count` records cycling through those of `example`, numbered from 1.
std::string ScaledRecords(const std::vector<std::string>& example, size_t count) {
  std::string bytes;
  for (size_t k = 0; k < count; ++k) {
    const std::string& line = example[k % example.size()];
    size_t comma = line.find(',');
    bytes +=
        std::to_string(k + 1) + (comma == std::string::npos ? "" : line.substr(comma)) + "\r\n";
  }
  return bytes;
}

std::string CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  return error ? from.string() + ": " + error.message() : "";
}

std::string Prepare(const fs::path& root, DataSetFolders* folders) {
  std::error_code error;
  fs::remove_all(root, error);
  folders->root = root;
  folders->site = root / "site";
  folders->old_patterns = root / "patterns" / "old";
  folders->system = root / "system";
  for (const fs::path& p : {folders->site, folders->old_patterns, folders->system}) {
    fs::create_directories(p, error);
    if (error) return p.string() + ": " + error.message();
  }
  // Drive C: is the root (see the benchmark); the settings name the pattern folders on it.
  if (!WriteBytes(folders->system / "Patdat32.ini", "[PATDAT]\r\nC:\\patterns\\ver4\\\r\n") ||
      !WriteBytes(folders->system / "Patdat.ini", "[PATDAT]\r\nC:\\patterns\\old\\\r\n"))
    return "cannot write the settings";
  return CopyTree(kExamples / "patterns" / "ver4", root / "patterns" / "ver4");
}

}  // namespace

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

std::string LayOutExample(const fs::path& root, DataSetFolders* folders) {
  std::string error = Prepare(root, folders);
  if (error.empty()) error = CopyTree(kExamples / "site", folders->site);
  if (error.empty()) error = CopyTree(kExamples / "patterns" / "old", folders->old_patterns);
  return error;
}

std::string GenerateDataSet(const fs::path& root, const DataSetShape& shape,
                            DataSetFolders* folders) {
  std::string error = Prepare(root, folders);
  if (!error.empty()) return error;
  for (const char* name : {"KONNYU.TXT", "L22.txt", "L9.txt"}) {
    std::error_code copy_error;
    fs::copy_file(kExamples / "patterns" / "old" / name, folders->old_patterns / name,
                  fs::copy_options::overwrite_existing, copy_error);
    if (copy_error) return std::string(name) + ": " + copy_error.message();
  }

  const int n = shape.dictionary_entries;
  const std::string majiri = Dictionary({{101, "礫混じり"},
                                         {102, "砂混じり"},
                                         {103, "シルト混じり"},
                                         {104, "粘土混じり"},
                                         {105, "貝殻混じり"},
                                         {106, "腐植物混じり"}},
                                        {{410, "有機物混じり"}}, 3, n, "混じり", {{411, 999}});
  const std::string shitu = Dictionary(
      {{101, "砂質"}, {102, "粘土質"}, {103, "シルト質"}, {104, "礫質"}, {105, "有機質"}},
      {{420, "火山灰質"}}, 3, n, "質", {{421, 999}});
  const std::string kishitu = Dictionary({{1010, "表土"}, {1020, "盛土"}},
                                         {{5010, "砂"},
                                          {5020, "粘土"},
                                          {5030, "シルト"},
                                          {5040, "礫"},
                                          {5050, "砂礫"},
                                          {5060, "細砂"},
                                          {5070, "中砂"},
                                          {5080, "粗砂"},
                                          {5110, "砂質粘土"},
                                          {5120, "シルト質砂"},
                                          {5130, "粘土質シルト"},
                                          {5210, "ローム（関東）"},
                                          {5220, "腐植土（黒泥）"},
                                          {5300, "玉石"},
                                          {5410, "岩盤（風化）"},
                                          {6010, "埋土"}},
                                         4, n, "層", {{5420, 5499}, {6020, 9999}});
  if (!WriteBytes(folders->old_patterns / "MAJIRI.TXT", majiri) ||
      !WriteBytes(folders->old_patterns / "SHITU.TXT", shitu) ||
      !WriteBytes(folders->old_patterns / "KISHITU.TXT", kishitu))
    return "cannot write the dictionaries";

  // X1.TXT: the layers, one in `layers_per_new_term` with a term never met before.
  std::string x1;
  const size_t known = sizeof kKnownSoils / sizeof kKnownSoils[0];
  int new_terms = 0;
  for (int k = 1; k <= shape.layers; ++k) {
    char front[48];
    std::snprintf(front, sizeof front, "%d,%.2f,,", k, k * 0.1);
    std::string soil = k % shape.layers_per_new_term == 0 ? Sjis(NewTermSoil(new_terms++))
                                                          : Sjis(kKnownSoils[(k * 7) % known]);
    x1 += front + soil + "\r\n";
  }
  if (!WriteBytes(folders->site / "X1.TXT", x1)) return "cannot write X1.TXT";

  // Every other file of the example: the record files grow with the layers (the example has
  // ten), the title and heading files and the site sheet stay as they are.
  const size_t example_layers = Lines(ReadBytes(kExamples / "site" / "X1.TXT")).size();
  for (const auto& entry : fs::directory_iterator(kExamples / "site")) {
    const std::string name = entry.path().filename().string();
    if (name == "X1.TXT") continue;
    std::string bytes = ReadBytes(entry.path());
    const bool records =
        name.size() > 4 && name.substr(name.size() - 4) == ".TXT" && name != "K100.TXT";
    if (records) {
      std::vector<std::string> lines = Lines(bytes);
      bytes = ScaledRecords(lines, lines.size() * shape.layers / example_layers);
    }
    if (!WriteBytes(folders->site / name, bytes)) return "cannot write " + name;
  }
  return "";
}

}  // namespace ver4conv::bench
