// "R41.TXT" to "G41.txt", with the optional "G41A.txt" and "G41B.txt" for the records that fill
// their columns.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/finish_steps.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertR41(ConversionContext& ctx) {
  auto write = [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer();
    auto column = [&](int i) { return RightJustify(field[i], 3); };
    // Number and field 2 are made once and shared by the record's one to three lines: the lines
    // keep the same number, and a field 2 that is too wide is listed once.
    std::string number = NextLineNumber(c);
    std::string field2 = Field2Item(c, field[2]);
    out[0]->PrintLine({number, ",", field2, ",", column(3), ",", column(4), ",", column(5)});
    // One filled field is enough: with only field 9 filled, the columns of 8, 10 and 11 are three
    // blanks each.
    if (!field[8].empty() || !field[9].empty() || !field[10].empty() || !field[11].empty()) {
      out[1]->PrintLine(
          {number, ",", field2, ",", column(8), ",", column(9), ",", column(10), ",", column(11)});
    }
    if (!field[6].empty() || !field[7].empty())
      out[2]->PrintLine({number, ",", field2, ",", column(6), ",", column(7)});
    return Status::Ok();
  };
  // The second file is looked at only when the first check succeeded.
  auto drop_empty = [](ConversionContext& c) {
    Status s = DeleteIfEmpty(c, "G41A.txt");
    return s.ok() ? DeleteIfEmpty(c, "G41B.txt") : s;
  };
  return RunConversion(ctx, "R41.TXT", 11, {"G41.txt", "G41A.txt", "G41B.txt"}, write, drop_empty,
                       CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
