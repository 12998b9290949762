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
        const std::string number = NextLineNumber(c);
        // The notices of a record come sum first, then field 3, then field 2, as they always
        // have. What a sum too wide for its column is listed as is made only for such a sum.
        const std::string sum = TwoDecimalText(NumberFromText(field[2]) + NumberFromText(field[3]));
        const std::string sum_item = sum.size() > 7
                                         ? NumberItem(c, sum, 7, field[2] + "+" + field[3])
                                         : RightJustify(sum, 7);
        const std::string item3 = NumberItem(c, field[3], 7, field[3]);
        const std::string item2 = NumberItem(c, field[2], 7, field[2]);
        out[0]->PrintLine({number, ",", item2, ",", item3, ",", sum_item, ",        ,",
                           CutDecimalsItem(c, field[6], 8)});
        out[1]->PrintLine({number, ",", item2, ",", item3, ",", sum_item, ",    0.00,",
                           CutDecimalsItem(c, field[4], 8)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
