// "R13.TXT" to "N13.txt".
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertR13(ConversionContext& ctx) {
  return RunConversion(
      ctx, "R13.TXT", 4, {"N13.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        // Each record prints one line and takes one line number, in keeping with kOneLineNumber
        // below; calling NextLineNumber a second time here would break that.
        out[0]->PrintLine(
            {NextLineNumber(c), ",", Field2Item(c, field[2]), ",", LeftJustify(field[3], 6)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
