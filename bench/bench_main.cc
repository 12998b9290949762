// The benchmarks' start: the allocator is set as the front ends set it, so that what is
// measured is what a user's run does.
#include <benchmark/benchmark.h>

#include "platform/memory_reuse.h"

int main(int argc, char** argv) {
  ver4conv::KeepFreedMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
