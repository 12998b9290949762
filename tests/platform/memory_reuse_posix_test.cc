// Freed memory is kept for the next allocations instead of going back to the system at once:
// with glibc's own settings, a block of a megabyte is mapped for itself and unmapped when freed,
// and every such return stalls the other threads of a batch.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "platform/memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the address sanitizer, its own allocator serves every block.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VER4CONV_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VER4CONV_OWN_ALLOCATOR 1
#endif

namespace ver4conv {
namespace {

TEST(MemoryReuseTest, AFreedBlockOfAMegabyteStaysForTheNextOne) {
#if !defined(__GLIBC__) || defined(VER4CONV_OWN_ALLOCATOR)
  GTEST_SKIP() << "glibc's allocator only";
#else
  KeepFreedMemoryForReuse();
  constexpr size_t kBlock = 1 << 20;
  const size_t mapped_before = mallinfo2().hblkhd;
  std::vector<char>* block = new std::vector<char>(kBlock, 'x');
  // Taken from the heap, not mapped on its own ...
  EXPECT_LT(mallinfo2().hblkhd, mapped_before + kBlock);
  delete block;
  // ... and kept there once freed.
  EXPECT_GE(mallinfo2().keepcost, kBlock);
#endif
}

}  // namespace
}  // namespace ver4conv
