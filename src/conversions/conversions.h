// The record conversions of the sequence, in the order it runs them. Each converts one Ver4 file
// (where ctx.Ver4PathOf finds it) into its old-release file(s) in ctx.target_folder and drops it
// from the result (ctx.DropVer4File); a missing or empty Ver4 file is skipped. Each returns the
// first failure, naming the file.
#pragma once

#include "base/status.h"
#include "conversions/conversion_context.h"

namespace ver4conv {

Status ConvertX1(ConversionContext& ctx);
Status ConvertX4(ConversionContext& ctx);
Status ConvertX11(ConversionContext& ctx);
Status ConvertX3(ConversionContext& ctx);
Status ConvertX12(ConversionContext& ctx);   // wrapped text, X12 -> N12
Status ConvertX120(ConversionContext& ctx);  // wrapped text, X120 -> G101
Status ConvertX5(ConversionContext& ctx);
// One of "R30.TXT" to "R35.TXT".
Status ConvertR3x(ConversionContext& ctx, int number);
Status ConvertR41(ConversionContext& ctx);
Status ConvertX14(ConversionContext& ctx);
Status ConvertR72(ConversionContext& ctx);
Status ConvertR13(ConversionContext& ctx);
Status ConvertX6(ConversionContext& ctx);
Status ConvertX7(ConversionContext& ctx);
Status ConvertL200(ConversionContext& ctx);
Status ConvertL201(ConversionContext& ctx);
Status CopyK100(ConversionContext& ctx);
Status ConvertL202(ConversionContext& ctx);

}  // namespace ver4conv
