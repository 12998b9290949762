// "X12.TXT" to "N12.txt" and "X120.TXT" to "G101.txt": a number and a free text per record, the
// text written as a run of lines of 30-byte pieces in double quotes, every line numbered.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "platform/encoding.h"
#include "textio/split_wrap.h"

namespace ver4conv {
namespace {

constexpr int kPieceWidth = 30;

Status ConvertWrappedText(ConversionContext& ctx, const char* ver4_name, const char* output_name) {
  int record = 0;
  WrappedLines pieces;  // kept from record to record, with the room of its pieces
  return RunConversion(ctx, ver4_name, 3, {output_name}, [&](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer();
    ++record;
    WrapToWidth(field[3], kPieceWidth, &pieces);
    out[0]->PrintLine(
        {NextLineNumber(c), ",", PictureItem(c, field[2], "###0.00", 7), ",\"", pieces(1), "\""});
    for (int k = 2; k <= pieces.WrappedCount(); ++k)
      out[0]->PrintLine({NextLineNumber(c), ",       ,\"", pieces(k), "\""});
    // The old release holds at most ten pieces of a text; what does not fit is cut, and the user
    // is told where.
    if (pieces.PiecesNeeded() > WrappedLines::kSlots) {
      c.notices.push_back(
          std::string(ver4_name) + " " + std::to_string(record) +
          Sjis("件目: 文字列が300バイトを超えるため、超えた部分を切り捨てました。"));
    }
    return Status::Ok();
  });
}

}  // namespace

Status ConvertX12(ConversionContext& ctx) { return ConvertWrappedText(ctx, "X12.TXT", "N12.txt"); }

Status ConvertX120(ConversionContext& ctx) {
  return ConvertWrappedText(ctx, "X120.TXT", "G101.txt");
}

}  // namespace ver4conv
