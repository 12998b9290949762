// "K100.TXT" passed on unchanged as "G100.TXT".
#include "conversions/conversions.h"

namespace ver4conv {

Status CopyK100(ConversionContext& ctx) {
  std::string source = ctx.PathOf("K100.TXT");
  bool opened = false;
  // Passed on unchanged, but into a file the old release reads as Shift-JIS.
  Status s = ctx.reader.OpenSourceFile(source, &opened, SourceText::kShiftJis);
  if (!s.ok() || !opened) return s;
  // Nothing has been read past what the opening looked at, whose failure it has reported.
  (void)ctx.reader.CloseSourceChannel();
  s = ctx.fs.CopyFile(source, ctx.PathOf("G100.TXT"));
  return s.ok() ? ctx.fs.DeleteFile(source) : s;
}

}  // namespace ver4conv
