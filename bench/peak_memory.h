// The peak resident memory of this process during one measured step.
#pragma once

#include <cstdint>

namespace ver4conv::bench {

// Starts a new measurement. Where the system cannot reset its peak (anything but Linux), the
// peak measured is that of the whole process so far.
void ResetPeakMemory();

// The peak resident memory in bytes since ResetPeakMemory(); 0 when the system does not say.
int64_t PeakMemoryBytes();

}  // namespace ver4conv::bench
