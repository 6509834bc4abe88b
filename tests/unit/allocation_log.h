#ifndef TESTS_UNIT_ALLOCATION_LOG_H_
#define TESTS_UNIT_ALLOCATION_LOG_H_

#include <cstddef>
#include <optional>

namespace ravelune_test {

// The unit test binary replaces the global operator new to note, while
// enabled, how many runtime events had been recorded when each block was
// allocated. That dates an object's creation against the engine calls
// around it, for objects the program creates with no hook of their own.
class AllocationLog {
 public:
  // Starts noting from a clean slate.
  static void Enable();
  static void Disable();
  // The number of recorded runtime events when the block that starts at
  // |block| was allocated, if it was allocated while enabled.
  static std::optional<size_t> EventsBefore(const void* block);
};

}  // namespace ravelune_test

#endif  // TESTS_UNIT_ALLOCATION_LOG_H_
