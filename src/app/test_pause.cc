/*
 * Holds the calling thread at a named point by polling for an interrupt.
 */
#include "app/test_pause.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/interrupt.h"

namespace ver4conv {

void PauseAtTestPoint(const char* point) {
  // Read at the first call and kept; later changes to the environment have no effect.
  static const char* const wanted = std::getenv("VER4CONV_TEST_PAUSE_AT");
  if (wanted == nullptr || std::string(wanted) != point) return;
  std::fprintf(stderr, "VER4CONV_TEST_PAUSED %s\n", point);
  std::fflush(stderr);
  for (int waited = 0; waited < 6000 && !InterruptRequested(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace ver4conv
