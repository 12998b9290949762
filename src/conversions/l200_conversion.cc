// "L200.TXT" to "G9053.txt", "G9054.txt" and "G9055.txt": each file takes the first, second and
// fourth number of one group of four (fields 4-7, 8-11, 12-15); the third is not carried over.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertL200(ConversionContext& ctx) {
  return RunConversion(
      ctx, "L200.TXT", 15, {"G9053.txt", "G9054.txt", "G9055.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        auto number = [&](int i) { return CutDecimalsItem(c, field[i], 8); };
        std::string front = NextLineNumber(c) + "," + NumberItem(c, field[2], 7, field[2]) + "," +
                            NumberItem(c, field[3], 7, field[3]);
        for (int group = 0; group < 3; ++group) {
          int first = 4 + 4 * group;
          out[group]->PrintLine(
              {front, ",", number(first), ",", number(first + 1), ",", number(first + 3)});
        }
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
