// "K100.TXT" passed on unchanged as "G100.TXT".
#include "conversions/conversion.h"
#include "conversions/conversions.h"

namespace ver4conv {

Status CopyK100(ConversionContext& ctx) {
  bool opened = false;
  // Passed on unchanged, but into a file the old release reads as Shift-JIS.
  Status s = OpenVer4File(ctx, "K100.TXT", &opened, SourceText::kShiftJis);
  if (!s.ok() || !opened) return s;
  // Nothing has been read past what the opening looked at, whose failure it has reported.
  (void)ctx.reader.CloseSourceChannel();
  s = ctx.fs.CopyFile(ctx.Ver4PathOf("K100.TXT"), ctx.PathOf("G100.TXT"));
  return s.ok() ? ctx.DropVer4File("K100.TXT") : s;
}

}  // namespace ver4conv
