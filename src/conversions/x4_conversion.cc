// "X4.TXT" to "N4.txt": inclusion names become two-digit codes of the old release's inclusion
// dictionary.
#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"

namespace ver4conv {

Status ConvertX4(ConversionContext& ctx) {
  // Against an inclusion dictionary that failed to load, every code would be "00": wrong data
  // under the success message. X4.TXT then stays, and nothing is written.
  const Status& load = ctx.dictionaries.OldKonnyuLoad;
  if (!load.ok() && ctx.fs.FileLength(ctx.PathOf("X4.TXT")) > 0)
    return Status::Error(load.file(),
                         load.cause() + Sjis("。") + Cause(Errors().x4_needs_dictionary));
  return RunConversion(ctx, "X4.TXT", 5, {"N4.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer();
    std::string code = InclusionCode(c.dictionaries.OldKonnyuTable, field[5]);
    out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",   0.00,", code});
    return Status::Ok();
  });
}

}  // namespace ver4conv
