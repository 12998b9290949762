#include "conversions/x1_output_check.h"

#include <array>
#include <unordered_set>

#include "base/trim.h"
#include "platform/error_texts.h"
#include "textio/folder_helpers.h"

namespace ver4conv {
namespace {

// The lines of a file without their CR LF (a last line without one counts too).
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);  // ASCII bytes are never inside a Shift-JIS character
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

Status LinesPerRecord(ConversionContext& ctx, const char* file, int records,
                      std::vector<std::string>* lines) {
  std::string bytes;
  Status s = ctx.fs.ReadFile(ctx.PathOf(file), &bytes);
  if (!s.ok()) return s;
  *lines = Lines(bytes);
  if (static_cast<int>(lines->size()) == records) return Status::Ok();
  return Status::Error(ctx.PathOf(file),
                       Cause(Errors().lines_for_records, {"X1.TXT", std::to_string(records), file,
                                                          std::to_string(lines->size())}));
}

}  // namespace

Status CheckX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, int records) {
  std::vector<std::string> n1, n1a;
  Status s = LinesPerRecord(ctx, "N1.txt", records, &n1);
  if (s.ok()) s = LinesPerRecord(ctx, "N1A.txt", records, &n1a);
  if (!s.ok()) return s;
  constexpr SoilDictionary kOfItem[3] = {SoilDictionary::kMajiri, SoilDictionary::kShitu,
                                         SoilDictionary::kKishitu};
  std::array<std::unordered_set<std::string>, 3> known;
  std::array<bool, 3> read = {false, false, false};
  for (size_t n = 0; n < n1a.size(); ++n) {
    // Line number, field 2, then the admixture, quality and base-soil codes of both soils.
    std::vector<std::string> items = SplitAtChars(n1a[n], ",");
    if (items.size() != 8) continue;
    for (int i = 0; i < 6; ++i) {
      const std::string code = TrimBlanks(items[2 + i]);
      if (code.empty() || code == "000" || code == "0000") continue;
      const int d = i % 3;
      // Read only when a code needs it: a data set of no codes needs no dictionary.
      if (!read[d]) {
        s = dictionaries.HeldCodes(kOfItem[d], &known[d]);
        if (!s.ok()) return s;
        read[d] = true;
      }
      if (known[d].count(OldSoilDictionaries::CodeKey(code))) continue;
      return Status::Error(ctx.PathOf("N1A.txt"), Cause(Errors().code_not_in_dictionary,
                                                        {DictionaryFileName(kOfItem[d]), code,
                                                         "N1A.txt", std::to_string(n + 1)}));
    }
  }
  return Status::Ok();
}

}  // namespace ver4conv
