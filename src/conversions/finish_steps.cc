/*
 * Settles the files beside a conversion's outputs and hands the first failure back.
 */
#include "conversions/finish_steps.h"

#include "platform/qpro.h"

namespace ver4conv {

Status PassOnCompanion(ConversionContext& ctx, const char* from, const char* to) {
  if (FileSize(ctx.fs, ctx.Ver4PathOf(from)) <= 0) return Status::Ok();
  Status s = ctx.fs.CopyFile(ctx.Ver4PathOf(from), ctx.PathOf(to));
  // The companion is dropped only after its copy succeeded, so a failed copy leaves it undropped.
  return s.ok() ? ctx.DropVer4File(from) : s;
}

Status DeleteIfEmpty(ConversionContext& ctx, const char* name) {
  return ctx.fs.FileLength(ctx.PathOf(name)) == 0 ? ctx.fs.DeleteFile(ctx.PathOf(name))
                                                  : Status::Ok();
}

}  // namespace ver4conv
