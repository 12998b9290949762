#include "platform/memory_reuse.h"

namespace ver4conv {

// The Windows heap keeps freed memory of its own accord.
void KeepFreedMemoryForReuse() {}

}  // namespace ver4conv
