#include "conversions/x1_output_check.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include "base/trim.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

// Calls `f` with each line of `bytes`, without its CR LF (a last line without one counts too);
// gives the number of lines.
template <typename F>
int ForEachLine(std::string_view bytes, F f) {
  int count = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);  // ASCII bytes are never inside a Shift-JIS character
    if (end == std::string_view::npos) end = bytes.size();
    f(count, bytes.substr(start, end - start));
    ++count;
    start = end + 2;
  }
  return count;
}

Status LinesPerRecord(ConversionContext& ctx, const char* file, int records, std::string* bytes) {
  Status s = ctx.fs.ReadFile(ctx.PathOf(file), bytes);
  if (!s.ok()) return s;
  int lines = ForEachLine(*bytes, [](int, std::string_view) {});
  if (lines == records) return Status::Ok();
  return Status::Error(ctx.PathOf(file),
                       Cause(Errors().lines_for_records,
                             {"X1.TXT", std::to_string(records), file, std::to_string(lines)}));
}

}  // namespace

Status CheckX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, int records) {
  std::string n1, n1a;
  Status s = LinesPerRecord(ctx, "N1.txt", records, &n1);
  if (s.ok()) s = LinesPerRecord(ctx, "N1A.txt", records, &n1a);
  if (!s.ok()) return s;
  constexpr SoilDictionary kOfItem[3] = {SoilDictionary::kMajiri, SoilDictionary::kShitu,
                                         SoilDictionary::kKishitu};
  std::array<std::unordered_set<std::string>, 3> known;
  std::array<bool, 3> read = {false, false, false};
  ForEachLine(n1a, [&](int n, std::string_view line) {
    if (!s.ok()) return;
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
    for (int i = 0; i < 6; ++i) {
      const std::string code = TrimBlanks(std::string(items[2 + i]));
      if (code.empty() || code == "000" || code == "0000") continue;
      const int d = i % 3;
      // Read only when a code needs it: a data set of no codes needs no dictionary.
      if (!read[d]) {
        s = dictionaries.HeldCodes(kOfItem[d], &known[d]);
        if (!s.ok()) return;
        read[d] = true;
      }
      if (known[d].count(OldSoilDictionaries::CodeKey(code))) continue;
      s = Status::Error(ctx.PathOf("N1A.txt"), Cause(Errors().code_not_in_dictionary,
                                                     {DictionaryFileName(kOfItem[d]), code,
                                                      "N1A.txt", std::to_string(n + 1)}));
      return;
    }
  });
  return s;
}

}  // namespace ver4conv
