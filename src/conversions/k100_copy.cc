// "K100.TXT" passed on unchanged as "G100.TXT".
#include "conversions/conversions.h"

namespace ver4conv {

Status CopyK100(ConversionContext& ctx) {
  std::string source = ctx.PathOf("K100.TXT");
  if (ctx.reader.OpenSourceFile(source) != 0) return ctx.reader.OpenError();
  ctx.reader.CloseSourceChannel();
  Status s = ctx.fs.CopyFile(source, ctx.PathOf("G100.TXT"));
  return s.ok() ? ctx.fs.DeleteFile(source) : s;
}

}  // namespace ver4conv
