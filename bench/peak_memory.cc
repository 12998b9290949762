#include "bench/peak_memory.h"

#include <fstream>
#include <string>

#if defined(__linux__)
#include <malloc.h>
#elif defined(_WIN32)
// psapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on
#else
#include <sys/resource.h>
#endif

namespace ver4conv::bench {

void ResetPeakMemory() {
#if defined(__linux__) && defined(__GLIBC__)
  // What earlier cases freed but the allocator kept would count as this one's.
  malloc_trim(0);
#endif
#if defined(__linux__)
  // "5" resets the high-water mark of the resident set (Linux 4.0 and later).
  std::ofstream("/proc/self/clear_refs") << "5";
#endif
}

int64_t PeakMemoryBytes() {
#if defined(__linux__)
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // in kB
  return 0;
#elif defined(_WIN32)
  PROCESS_MEMORY_COUNTERS counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<int64_t>(counters.PeakWorkingSetSize);
#else
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
#if defined(__APPLE__)
  return usage.ru_maxrss;  // bytes
#else
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;  // kB
#endif
#endif
}

int64_t ResidentMemoryBytes() {
#if defined(__linux__)
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // in kB
#endif
  return 0;
}

}  // namespace ver4conv::bench
