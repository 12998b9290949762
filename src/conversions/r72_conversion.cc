// "R72.TXT" to "G72.txt".
#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "textio/split_wrap.h"

namespace ver4conv {

Status ConvertR72(ConversionContext& ctx) {
  return RunConversion(
      ctx, "R72.TXT", 8, {"G72.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        // Only the first 30-byte piece of the comment has a place in the old file.
        WrappedLines comment = WrapToWidth(field[8], 30);
        out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",",
                           RightJustify(TrimLeadingBlanks(field[3]), 3), ",",
                           RightJustify(TrimLeadingBlanks(field[4]), 2), ",",
                           RightJustify(TrimLeadingBlanks(field[6]), 2), ",", comment(1)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
