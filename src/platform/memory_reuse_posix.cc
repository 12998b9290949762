#include "platform/memory_reuse.h"

#include <stdlib.h>  // defines __GLIBC__ on glibc, which the test below needs

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ver4conv {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // The free top of a heap kept before it is given back: above what one run frees between two
  // files, below the memory a large data set's run is allowed.
  constexpr int kTrimThresholdBytes = 32 << 20;
  // Blocks below this come from the heaps and are reused; above it they are mapped on their own.
  // Fixed, so that glibc does not move it up and down as blocks come and go.
  constexpr int kMapThresholdBytes = 4 << 20;
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
#endif
}

}  // namespace ver4conv
