// The third stage of a run: make sure the data set has a "CNT.TXT", then convert the Ver4 record
// files of ctx.target_folder in their fixed order.
#pragma once

#include "base/status.h"
#include "conversions/conversion_context.h"

namespace ver4conv {

// Stops at the first failure and returns it; the files not yet converted stay as copied.
Status RunConversionSequence(ConversionContext& ctx);

// "CNT.TXT" kept when it holds anything, otherwise written with its default content.
Status EnsureCountFile(ConversionContext& ctx);

}  // namespace ver4conv
