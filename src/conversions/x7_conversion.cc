// "X7.TXT" to "N7.txt": of each 68-field record, its label, the first filled code of fields 9 to
// 28, two numbers, and the first two filled texts of fields 49 to 68.
#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"

namespace ver4conv {

Status ConvertX7(ConversionContext& ctx) {
  return RunConversion(
      ctx, "X7.TXT", 68, {"N7.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        std::string code;
        for (int i = 9; i <= 28 && code.empty(); ++i) code = TrimBlanks(field[i]);
        std::string texts[2];
        int found = 0;
        for (int i = 49; i <= 68 && found < 2; ++i) {
          std::string text = TrimBlanks(field[i]);
          if (!text.empty()) texts[found++] = text;
        }
        out[0]->PrintLine({NextLineNumber(c), ",", LeftJustify(field[2], 6), ",",
                           RightJustify(code, 2), ",", PictureItem(c, field[5], "###0.00", 7), ",",
                           PictureItem(c, field[6], "###0.00", 7), ",", LeftJustify(texts[0], 8),
                           ",", LeftJustify(texts[1], 8)});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
