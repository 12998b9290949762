// "X3.TXT" to "N3.txt" and "N3_1.txt".
#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertX3(ConversionContext& ctx) {
  return RunConversion(
      ctx, "X3.TXT", 7, {"N3.txt", "N3_1.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        // Taken once and kept for both lines: a second NextLineNumber call would give the N3_1.txt
        // line a different number from its N3.txt partner.
        std::string number = NextLineNumber(c);
        std::string field2 = Field2Item(c, field[2]);
        out[0]->PrintLine(
            {number, ",", field2, ",", LeftJustify(field[3], 6), ",", LeftJustify(field[5], 6)});
        // The last field goes out at its own length, without its blanks; fields 1, 4 and 6 reach
        // neither file.
        out[1]->PrintLine({number, ",", field2, ",", TrimBlanks(field[7])});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
