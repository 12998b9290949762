// "X5.TXT" to "N5.txt", a line of short code columns per record; its companions "X5.hed" and
// "X5.hd2" are passed on as "N5.hed" and "N5.hd2".
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/finish_steps.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertX5(ConversionContext& ctx) {
  auto write = [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer();
    out[0]->Print({NextLineNumber(c), ",", Field2Item(c, field[2]), ",", CodeColumn(field[3], 3)});
    for (int i = 5; i <= 11; ++i) out[0]->Print({",", CodeColumn(field[i], 3)});
    out[0]->PrintLine({});
    return Status::Ok();
  };
  auto companions = [](ConversionContext& c) {
    Status s = PassOnCompanion(c, "X5.hed", "N5.hed");
    return s.ok() ? PassOnCompanion(c, "X5.hd2", "N5.hd2") : s;
  };
  return RunConversion(ctx, "X5.TXT", 11, {"N5.txt"}, write, companions,
                       CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
