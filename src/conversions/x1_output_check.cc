#include "conversions/x1_output_check.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/trim.h"
#include "platform/error_texts.h"
#include "textio/file_lines.h"

namespace ver4conv {
namespace {

// The texts from the first code to the end of the lines checked already: a data set's lines name
// the same few soils again and again, and a line whose codes all passed needs no second look.
// Kept up to a bound, as real data sets never reach.
class CodesPassed {
 public:
  bool Holds(std::string_view codes) const { return texts_.find(codes) != texts_.end(); }
  void Add(std::string_view codes) {
    if (texts_.size() < kMostTexts) texts_.emplace(codes);
  }

 private:
  static constexpr size_t kMostTexts = 4096;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts_;
};

Status LineCountError(ConversionContext& ctx, const char* file, int records, int lines) {
  return Status::Error(ctx.PathOf(file),
                       Cause(Errors().lines_for_records,
                             {"X1.TXT", std::to_string(records), file, std::to_string(lines)}));
}

}  // namespace

Status CheckX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, int records) {
  int lines = 0;
  Status s = CountLinesOfFile(ctx.fs, ctx.PathOf("N1.txt"), &lines);
  if (!s.ok()) return s;
  if (lines != records) return LineCountError(ctx, "N1.txt", records, lines);
  constexpr SoilDictionary kOfItem[3] = {SoilDictionary::kMajiri, SoilDictionary::kShitu,
                                         SoilDictionary::kKishitu};
  std::array<std::unordered_set<std::string>, 3> known;
  std::array<bool, 3> read = {false, false, false};
  CodesPassed passed;
  // The codes are checked as the lines are read; a wrong number of lines is told first.
  Status codes;
  lines = 0;
  s = ForEachLine(ctx.fs, ctx.PathOf("N1A.txt"), [&](std::string_view line) {
    const int n = lines++;
    if (!codes.ok()) return;
    // Lines whose codes passed before are told without taking them apart.
    size_t second_comma = line.find(',');
    if (second_comma != std::string_view::npos) second_comma = line.find(',', second_comma + 1);
    if (second_comma != std::string_view::npos && passed.Holds(line.substr(second_comma + 1)))
      return;
    // Line number, field 2, then the admixture, quality and base-soil codes of both soils. A
    // "," is never the second byte of a Shift-JIS character.
    std::array<std::string_view, 9> items;
    size_t count = 0;
    for (size_t start = 0; count < items.size();) {
      size_t comma = line.find(',', start);
      items[count++] = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (count != 8) return;
    const std::string_view all_codes =
        line.substr(static_cast<size_t>(items[2].data() - line.data()));
    for (int i = 0; i < 6; ++i) {
      const std::string code = TrimBlanks(std::string(items[2 + i]));
      if (code.empty() || code == "000" || code == "0000") continue;
      const int d = i % 3;
      // Read only when a code needs it: a data set of no codes needs no dictionary.
      if (!read[d]) {
        codes = dictionaries.HeldCodes(kOfItem[d], &known[d]);
        if (!codes.ok()) return;
        read[d] = true;
      }
      if (known[d].count(OldSoilDictionaries::CodeKey(code))) continue;
      codes = Status::Error(ctx.PathOf("N1A.txt"), Cause(Errors().code_not_in_dictionary,
                                                         {DictionaryFileName(kOfItem[d]), code,
                                                          "N1A.txt", std::to_string(n + 1)}));
      return;
    }
    passed.Add(all_codes);
  });
  if (!s.ok()) return s;
  if (lines != records) return LineCountError(ctx, "N1A.txt", records, lines);
  return codes;
}

}  // namespace ver4conv
