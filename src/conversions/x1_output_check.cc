#include "conversions/x1_output_check.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/trim.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

// Calls `f` with each line of the file, without its CR LF (a last line without one counts too),
// reading it in pieces so that memory stays flat at any size; `*lines` is the number of lines.
template <typename F>
Status ForEachLineOfFile(FileSystem& fs, const std::string& path, int* lines, F f) {
  std::unique_ptr<SequentialFile> file;
  Status s = fs.NewSequentialFile(path, &file);
  if (!s.ok()) return s;
  std::unique_ptr<char[]> scratch(new char[kReadChunkSize]);
  std::string pending;  // the start of a line that runs on into the next piece
  int count = 0;
  for (;;) {
    std::string_view got;
    s = file->Read(kReadChunkSize, &got, scratch.get());
    if (!s.ok()) return s;
    if (got.empty()) break;
    pending.append(got);
    size_t start = 0;
    // ASCII bytes are never inside a Shift-JIS character.
    for (size_t end; (end = pending.find("\r\n", start)) != std::string::npos; start = end + 2)
      f(count++, std::string_view(pending).substr(start, end - start));
    pending.erase(0, start);
  }
  if (!pending.empty()) f(count++, std::string_view(pending));
  *lines = count;
  return Status::Ok();
}

Status LineCountError(ConversionContext& ctx, const char* file, int records, int lines) {
  return Status::Error(ctx.PathOf(file),
                       Cause(Errors().lines_for_records,
                             {"X1.TXT", std::to_string(records), file, std::to_string(lines)}));
}

}  // namespace

Status CheckX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, int records) {
  int lines = 0;
  Status s = ForEachLineOfFile(ctx.fs, ctx.PathOf("N1.txt"), &lines, [](int, std::string_view) {});
  if (!s.ok()) return s;
  if (lines != records) return LineCountError(ctx, "N1.txt", records, lines);
  constexpr SoilDictionary kOfItem[3] = {SoilDictionary::kMajiri, SoilDictionary::kShitu,
                                         SoilDictionary::kKishitu};
  std::array<std::unordered_set<std::string>, 3> known;
  std::array<bool, 3> read = {false, false, false};
  // The codes are checked as the lines are read; a wrong number of lines is told first.
  Status codes;
  s = ForEachLineOfFile(ctx.fs, ctx.PathOf("N1A.txt"), &lines, [&](int n, std::string_view line) {
    if (!codes.ok()) return;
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
  });
  if (!s.ok()) return s;
  if (lines != records) return LineCountError(ctx, "N1A.txt", records, lines);
  return codes;
}

}  // namespace ver4conv
