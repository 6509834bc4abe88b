#ifndef TESTS_UNIT_ALLOCATION_LOG_H_
#define TESTS_UNIT_ALLOCATION_LOG_H_

#include <cstddef>

namespace ravelune_test {

// The unit test binary replaces the global operator new to note, while
// enabled, how many times CefEnableHighDPISupport had been called when each
// block was allocated. That dates the creation of objects the program makes
// with no hook of their own against that call.
class AllocationLog {
 public:
  // Starts noting from a clean slate.
  static void Enable();
  static void Disable();
  // The blocks allocated while enabled.
  static size_t Blocks();
  // Those of them allocated before the |high_dpi_calls|th call.
  static size_t BlocksBefore(int high_dpi_calls);
};

}  // namespace ravelune_test

#endif  // TESTS_UNIT_ALLOCATION_LOG_H_
