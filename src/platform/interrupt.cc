#include "platform/interrupt.h"

#include <atomic>

namespace ver4conv {
namespace {

// Set from a signal handler or the console's control thread: a lock-free atomic is safe there.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

bool InterruptRequested() { return requested.load(); }
void RequestInterrupt() { requested.store(true); }
void ClearInterruptRequest() { requested.store(false); }

}  // namespace ver4conv
