// "L202.TXT" to "G9033.txt".
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertL202(ConversionContext& ctx) {
  return RunConversion(
      ctx, "L202.TXT", 15, {"G9033.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        // The items of a braced list are evaluated from left to right, so a record's notices come
        // in column order: field 2, field 3, then field 4, the last one 8 characters wide.
        out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",",
                           NumberItem(c, field[3], 7, field[3]), ",    0.00,    0.00,",
                           NumberItem(c, field[4], 8, field[4])});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
