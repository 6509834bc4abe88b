#ifndef TESTS_UNIT_SUB_FRAME_H_
#define TESTS_UNIT_SUB_FRAME_H_

#include <cstdint>

#include "cef/core/load_failure.h"

namespace ravelune_test {

// A sub-frame as a view reports it: the view's number for it and its
// address.
inline cef_core::FrameInfo SubFrame(int64_t id, const CefString& url) {
  cef_core::FrameInfo frame;
  frame.is_main = false;
  frame.id = id;
  frame.url = url;
  return frame;
}

}  // namespace ravelune_test

#endif  // TESTS_UNIT_SUB_FRAME_H_
