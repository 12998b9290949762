// "L201.TXT" to "G9051.txt" and "G90511.txt": fields 2 and 3 as text and summed, then field 6 or
// field 4 as a number with two decimals cut.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertL201(ConversionContext& ctx) {
  return RunConversion(
      ctx, "L201.TXT", 15, {"G9051.txt", "G90511.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        std::string number = NextLineNumber(c);
        double sum = NumberFromText(field[2]) + NumberFromText(field[3]);
        std::string front = number + "," + NumberItem(c, field[2], 7, field[2]) + "," +
                            NumberItem(c, field[3], 7, field[3]) + "," +
                            NumberItem(c, TwoDecimalText(sum), 7, field[2] + "+" + field[3]);
        out[0]->PrintLine({front, ",        ,", CutDecimalsItem(c, field[6], 8)});
        out[1]->PrintLine({front, ",    0.00,", CutDecimalsItem(c, field[4], 8)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
