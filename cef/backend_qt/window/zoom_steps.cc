#include "cef/backend_qt/window/zoom_steps.h"

#include <iterator>

namespace backend_qt {

namespace {

constexpr double kLevels[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 0.8,
                              0.9,  1.0,     1.1, 1.25,    1.5,  1.75,
                              2.0,  2.5,     3.0, 4.0,     5.0};

// Factors the engine hands back are rounded; this close is the same level.
constexpr double kSameLevel = 0.001;

}  // namespace

double ZoomStepIn(double factor) {
  for (double level : kLevels) {
    if (level > factor + kSameLevel)
      return level;
  }
  return *std::rbegin(kLevels);
}

double ZoomStepOut(double factor) {
  for (auto level = std::rbegin(kLevels); level != std::rend(kLevels);
       ++level) {
    if (*level < factor - kSameLevel)
      return *level;
  }
  return *std::begin(kLevels);
}

}  // namespace backend_qt
