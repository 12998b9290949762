// "X4.TXT" to "N4.txt": inclusion names become two-digit codes of the old release's inclusion
// dictionary.
#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

// Whether the file holds a record, read as the conversion reads it: a file of one byte, or of
// line ends, blanks and empty fields alone, holds none and needs no dictionary.
Status HoldsARecord(FileSystem& fs, const std::string& path, bool* holds) {
  *holds = false;
  SourceReader probe(fs);
  bool opened = false;
  Status s = probe.OpenSourceFile(path, &opened);
  if (!s.ok() || !opened) return s;
  probe.ReadSourceRecord(5, 2);
  *holds = probe.RecordMark(2) != SourceEndMark;
  return probe.CloseSourceChannel();
}

}  // namespace

Status ConvertX4(ConversionContext& ctx) {
  // Against an inclusion dictionary that failed to load, every code would be "00": wrong data
  // under the success message. X4.TXT then stays, and nothing is written. Only a record looks
  // a name up: a file without one converts as ever.
  const Status& load = ctx.dictionaries.OldKonnyuLoad;
  if (!load.ok() && ctx.fs.FileLength(ctx.Ver4PathOf("X4.TXT")) > 0) {
    bool holds = false;
    Status s = HoldsARecord(ctx.fs, ctx.Ver4PathOf("X4.TXT"), &holds);
    if (!s.ok()) return s;
    if (holds)
      return Status::Error(load.file(),
                           load.cause() + Sjis("。") + Cause(Errors().x4_needs_dictionary));
  }
  return RunConversion(
      ctx, "X4.TXT", 5, {"N4.txt"},
      [](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        std::string code = InclusionCode(c.dictionaries.OldKonnyuTable, field[5]);
        out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",   0.00,", code});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
