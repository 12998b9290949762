// Conversions whose lines are short code columns: "X5.TXT" to "N5.txt" (with its companions
// "X5.hed" and "X5.hd2"), "R30.TXT" to "R35.TXT" to "G30.txt" to "G35.txt", and "R41.TXT" to
// "G41.txt" with "G41A.txt" and "G41B.txt".
#include "platform/qpro.h"
#include "sequence/conversion.h"
#include "sequence/conversions.h"
#include "sequence/line_items.h"
#include "textio/trim.h"

namespace ver4conv {
namespace {

// A field without its trailing blanks, right-justified.
std::string CodeColumn(const std::string& field, int width) {
  return RightJustify(TrimTrailingBlanks(field), width);
}

// Passes a companion file on under its old-release name when it holds at least one byte.
Status PassOnCompanion(ConversionContext& ctx, const char* from, const char* to) {
  if (FileSize(ctx.fs, ctx.PathOf(from)) <= 0) return Status::Ok();
  Status s = ctx.fs.CopyFile(ctx.PathOf(from), ctx.PathOf(to));
  return s.ok() ? ctx.fs.DeleteFile(ctx.PathOf(from)) : s;
}

// An optional output that no record wrote to is not left behind.
Status DeleteIfEmpty(ConversionContext& ctx, const char* name) {
  return ctx.fs.FileLength(ctx.PathOf(name)) == 0 ? ctx.fs.DeleteFile(ctx.PathOf(name))
                                                  : Status::Ok();
}

}  // namespace

Status ConvertX5(ConversionContext& ctx) {
  auto write = [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    out[0]->Print({NextLineNumber(c), ",", Field2Item(c, field[2]), ",", CodeColumn(field[3], 3)});
    for (int i = 5; i <= 11; ++i) out[0]->Print({",", CodeColumn(field[i], 3)});
    out[0]->PrintLine({});
    return Status::Ok();
  };
  auto companions = [](ConversionContext& c) {
    Status s = PassOnCompanion(c, "X5.hed", "N5.hed");
    return s.ok() ? PassOnCompanion(c, "X5.hd2", "N5.hd2") : s;
  };
  return RunConversion(ctx, "X5.TXT", 11, {"N5.txt"}, write, companions);
}

Status ConvertR3x(ConversionContext& ctx, int number) {
  std::string digits = std::to_string(number);
  return RunConversion(ctx, "R" + digits + ".TXT", 6, {"G" + digits + ".txt"},
                       [](ConversionContext& c, Outputs& out) {
                         const auto& field = c.reader.FieldBuffer;
                         out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",",
                                            CodeColumn(field[3], 2), ",", CodeColumn(field[5], 2)});
                         return Status::Ok();
                       });
}

Status ConvertR41(ConversionContext& ctx) {
  auto write = [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    auto column = [&](int i) { return RightJustify(field[i], 3); };
    std::string number = NextLineNumber(c);
    std::string field2 = Field2Item(c, field[2]);
    out[0]->PrintLine({number, ",", field2, ",", column(3), ",", column(4), ",", column(5)});
    if (!field[8].empty() || !field[9].empty() || !field[10].empty() || !field[11].empty()) {
      out[1]->PrintLine(
          {number, ",", field2, ",", column(8), ",", column(9), ",", column(10), ",", column(11)});
    }
    if (!field[6].empty() || !field[7].empty())
      out[2]->PrintLine({number, ",", field2, ",", column(6), ",", column(7)});
    return Status::Ok();
  };
  auto drop_empty = [](ConversionContext& c) {
    Status s = DeleteIfEmpty(c, "G41A.txt");
    return s.ok() ? DeleteIfEmpty(c, "G41B.txt") : s;
  };
  return RunConversion(ctx, "R41.TXT", 11, {"G41.txt", "G41A.txt", "G41B.txt"}, write, drop_empty);
}

}  // namespace ver4conv
