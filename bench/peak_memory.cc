#include "bench/peak_memory.h"

#include <fstream>
#include <string>

#if defined(_WIN32)
#include <psapi.h>
#include <windows.h>
#elif !defined(__linux__)
#include <sys/resource.h>
#endif

namespace ver4conv::bench {

void ResetPeakMemory() {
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

}  // namespace ver4conv::bench
