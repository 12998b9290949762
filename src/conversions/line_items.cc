/*
 * Fits a number into a column of fixed width and notes what was cut.
 */
#include "conversions/line_items.h"

#include "base/sjis.h"
#include "platform/encoding.h"

namespace ver4conv {

std::string NumberItem(ConversionContext& ctx, const std::string& number, int width,
                       const std::string& as_read) {
  // Exactly `width` characters still fit: at width 7, "12345678" is listed and becomes "2345678".
  if (static_cast<int>(sjis::CharCount(number)) > width) {
    ctx.notices.push_back(ctx.source_name + " " + std::to_string(ctx.record_number) +
                          Sjis("件目: 数値「") + as_read + Sjis("」が") + std::to_string(width) +
                          Sjis("桁を超えるため、先頭の文字を切り捨てました。"));
  }
  return RightJustify(number, width);
}

}  // namespace ver4conv
