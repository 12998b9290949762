// How the allocator gives freed memory back to the system. By default glibc hands the top of a
// thread's heap back as soon as a little is free and maps each large block afresh; every such
// return is a flush of the address space on each processor running the process's threads, and
// the runs of a batch, side by side, spend a tenth of their time on it. The front ends set this
// once at start-up, before any thread is started.
#pragma once

namespace ver4conv {

// Keeps freed memory for the next allocations up to a bound that a run's buffers stay within, so
// that the process's memory is still bounded by what a run holds at once.
void KeepFreedMemoryForReuse();

}  // namespace ver4conv
