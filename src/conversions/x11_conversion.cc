// "X11.TXT" to "N11.txt".
#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

// One line per record under one number, matching the kOneLineNumber passed at the end.
Status ConvertX11(ConversionContext& ctx) {
  return RunConversion(
      ctx, "X11.TXT", 5, {"N11.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        // Fields count from 1, so field[5] is the last of the five; fields 1 and 4 are not
        // written.
        out[0]->PrintLine({NextLineNumber(c), ",", PictureItem(c, field[2], "###0.00", 7), ",",
                           PictureItem(c, field[3], "###", 3), ",", LeftJustify(field[5], 20)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
