#include "platform/memory_reuse.h"

#include <stdlib.h>  // defines __GLIBC__ on glibc, which the test below needs

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ver4conv {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // The free top of a heap kept before it is given back: above what a run frees between two
  // files (from 2 MB on, a batch gives nothing back between its data sets), and small beside the
  // memory a run is allowed, as each thread's heap may keep that much.
  constexpr int kTrimThresholdBytes = 8 << 20;
  // Blocks below this come from the heaps and are reused; above it they are mapped on their own.
  // Fixed, so that glibc does not move it up and down as blocks come and go.
  constexpr int kMapThresholdBytes = 4 << 20;
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
#endif
}

}  // namespace ver4conv
