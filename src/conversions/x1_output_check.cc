#include "conversions/x1_output_check.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/trim.h"
#include "conversions/n1_lines.h"
#include "platform/error_texts.h"
#include "textio/file_lines.h"

namespace ver4conv {
namespace {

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
  std::array<const DictionaryCodes*, 3> known = {nullptr, nullptr, nullptr};
  std::array<bool, 3> read = {false, false, false};
  CodesMet passed;
  // The codes are checked as the lines are read; a wrong number of lines is told first.
  Status codes;
  lines = 0;
  s = ForEachLine(ctx.fs, ctx.PathOf("N1A.txt"), [&](std::string_view line) {
    const int n = lines++;
    if (!codes.ok()) return;
    // Lines whose codes passed before are told without taking them apart; a line of another
    // layout has no codes to check, and its count is what tells of it.
    std::array<std::string_view, 6> line_codes;
    if (passed.Met(line) || !CodesOfLine("N1A.txt", line, &line_codes)) return;
    for (int i = 0; i < 6; ++i) {
      const std::string_view code = TrimmedView(line_codes[i]);
      if (code.empty() || code == "000" || code == "0000") continue;
      const int d = i % 3;
      // Read only when a code needs it: a data set of no codes needs no dictionary.
      if (!read[d]) {
        codes = dictionaries.HeldCodes(kOfItem[d], &known[d]);
        if (!codes.ok()) return;
        read[d] = true;
      }
      if (known[d]->Holds(code)) continue;
      codes = Status::Error(
          ctx.PathOf("N1A.txt"),
          Cause(Errors().code_not_in_dictionary, {DictionaryFileName(kOfItem[d]), std::string(code),
                                                  "N1A.txt", std::to_string(n + 1)}));
      return;
    }
    passed.Insert(line, line_codes);
  });
  if (!s.ok()) return s;
  if (lines != records) return LineCountError(ctx, "N1A.txt", records, lines);
  return codes;
}

}  // namespace ver4conv
