// "X4.TXT" to "N4.txt" (inclusion names become two-digit codes of the old release's inclusion
// dictionary), "X11.TXT" to "N11.txt", and "X3.TXT" to "N3.txt" and "N3_1.txt".
#include "sequence/conversion.h"
#include "sequence/conversions.h"
#include "sequence/line_items.h"
#include "textio/trim.h"

namespace ver4conv {

Status ConvertX4(ConversionContext& ctx) {
  // Against an inclusion dictionary that failed to load, every code would be "00": wrong data
  // under the success message. X4.TXT then stays, and nothing is written.
  const Status& load = ctx.dictionaries.OldKonnyuLoad;
  if (!load.ok() && ctx.fs.FileLength(ctx.PathOf("X4.TXT")) > 0)
    return Status::Error(load.file(), load.cause() + "; X4.TXT cannot be converted without it");
  return RunConversion(ctx, "X4.TXT", 5, {"N4.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    std::string code = InclusionCode(c.dictionaries.OldKonnyuTable, field[5]);
    out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",   0.00,", code});
    return Status::Ok();
  });
}

Status ConvertX11(ConversionContext& ctx) {
  return RunConversion(ctx, "X11.TXT", 5, {"N11.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    out[0]->PrintLine({NextLineNumber(c), ",", PictureItem(c, field[2], "###0.00", 7), ",",
                       PictureItem(c, field[3], "###", 3), ",", LeftJustify(field[5], 20)});
    return Status::Ok();
  });
}

Status ConvertX3(ConversionContext& ctx) {
  return RunConversion(
      ctx, "X3.TXT", 7, {"N3.txt", "N3_1.txt"}, [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer;
        std::string number = NextLineNumber(c);
        std::string field2 = Field2Item(c, field[2]);
        out[0]->PrintLine(
            {number, ",", field2, ",", LeftJustify(field[3], 6), ",", LeftJustify(field[5], 6)});
        out[1]->PrintLine({number, ",", field2, ",", TrimBlanks(field[7])});
        return Status::Ok();
      });
}

}  // namespace ver4conv
