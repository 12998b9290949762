// "X14.TXT" to "MITUDO.txt".
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

// One numbered line per four-field record; field 1 is not written.
Status ConvertX14(ConversionContext& ctx) {
  return RunConversion(
      ctx, "X14.TXT", 4, {"MITUDO.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        // Fields 3 and 4 go out exactly as read, without padding or trimming; two blank items
        // close the line.
        out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",", field[3], ",",
                           field[4], ",   ,           "});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
