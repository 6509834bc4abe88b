#ifndef CEF_CORE_CHECK_H_
#define CEF_CORE_CHECK_H_

#include <cstdlib>

// Stops the process when |condition|, which the code around it relies on,
// does not hold: going on would corrupt the run's state. On in every build.
#define RAVELUNE_CHECK(condition) \
  do {                            \
    if (!(condition))             \
      std::abort();               \
  } while (false)

#endif  // CEF_CORE_CHECK_H_
