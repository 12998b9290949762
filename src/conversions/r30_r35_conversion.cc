// "R30.TXT" to "R35.TXT" to "G30.txt" to "G35.txt": one layout of two code columns per record.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertR3x(ConversionContext& ctx, int number) {
  std::string digits = std::to_string(number);
  return RunConversion(
      ctx, "R" + digits + ".TXT", 6, {"G" + digits + ".txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",",
                           CodeColumn(field[3], 2), ",", CodeColumn(field[5], 2)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
