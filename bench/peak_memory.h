// The peak resident memory of this process during one measured step.
#pragma once

#include <cstdint>

namespace ver4conv::bench {

// Starts a new measurement. Where the system cannot reset its peak (anything but Linux), the
// peak measured is that of the whole process so far.
void ResetPeakMemory();

// The peak resident memory in bytes since ResetPeakMemory(); 0 when the system does not say.
int64_t PeakMemoryBytes();

// The resident memory in bytes now (Linux; 0 elsewhere): what the process holds from earlier
// cases, which the peak of the next one includes.
int64_t ResidentMemoryBytes();

}  // namespace ver4conv::bench
