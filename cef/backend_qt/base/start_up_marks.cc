/*
 * Prints timed marks to standard error when an environment variable asks for them.
 */
#include "cef/backend_qt/base/start_up_marks.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace backend_qt {

bool MarksWanted() {
  // Read once per process: being set counts, even to nothing, and later changes go unnoticed.
  static const bool wanted = std::getenv("RAVELUNE_START_UP_MARKS") != nullptr;
  return wanted;
}

void MarkMoment(std::string_view moment) {
  if (!MarksWanted())
    return;
  timespec now{};
  // Nanoseconds are cut to microseconds in print: 5 s and 1234567 ns give 5.001234.
  clock_gettime(CLOCK_MONOTONIC, &now);
  // One write per mark, so marks of concurrent processes never interleave.
  std::fprintf(stderr, "ravelune-mark %lld.%06ld %d %.*s\n",
               static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
               static_cast<int>(getpid()), static_cast<int>(moment.size()),
               moment.data());
}

void MarkBrowserMoment(int browser_id, std::string_view moment) {
  // Tested here too, so no string is built when marks are off.
  if (MarksWanted())
    MarkMoment("browser " + std::to_string(browser_id) + " " +
               std::string(moment));
}

}  // namespace backend_qt
