// The check of X1's own outputs before the shared dictionaries take the run's additions: once
// written there, a term stays for every colleague, so it must come from outputs that hold.
#pragma once

#include "conversions/conversion_context.h"
#include "soil/old_soil_dictionaries.h"

namespace ver4conv {

// OK when N1.txt and N1A.txt of ctx.target_folder each have one line per record of X1.TXT
// (`records`) and every soil code of N1A.txt (other than "000" and "0000") names an entry of its
// dictionary as `dictionaries` hold it, additions included. A quoted field holding a line end
// gives an extra line; such outputs would misplace every later layer. Fails naming the first
// file that does not hold.
Status CheckX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, int records);

}  // namespace ver4conv
