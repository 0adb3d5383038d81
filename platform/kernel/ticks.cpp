/*
 * Counts steady-clock milliseconds; the cast to DWORD wraps them after about 49.7 days.
 */
#include "platform/kernel/kernel.h"

#include <chrono>

DWORD GetTickCount(void) {
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
