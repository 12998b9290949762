// "X4.TXT" to "N4.txt": each record's inclusion name becomes its two-digit code from the old
// release's inclusion dictionary.
#include "sequence/conversion.h"
#include "sequence/conversions.h"
#include "sequence/line_items.h"

namespace ver4conv {

Status ConvertX4(ConversionContext& ctx) {
  return RunConversion(ctx, "X4.TXT", 5, {"N4.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    std::string code = InclusionCode(c.dictionaries.OldKonnyuTable, field[5]);
    out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(field[2]), ",   0.00,", code});
    return Status::Ok();
  });
}

}  // namespace ver4conv
