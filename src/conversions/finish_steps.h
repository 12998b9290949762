// What the finish steps of the conversions do with the files beside their outputs, once every
// output was written and closed and before the Ver4 file is deleted.
#pragma once

#include "conversions/conversion_context.h"

namespace ver4conv {

// Passes a companion file on under its old-release name when it holds at least one byte.
Status PassOnCompanion(ConversionContext& ctx, const char* from, const char* to);

// An optional output that no record wrote to is not left behind.
Status DeleteIfEmpty(ConversionContext& ctx, const char* name);

}  // namespace ver4conv
