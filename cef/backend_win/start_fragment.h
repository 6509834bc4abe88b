#ifndef CEF_BACKEND_WIN_START_FRAGMENT_H_
#define CEF_BACKEND_WIN_START_FRAGMENT_H_

#include <string>

#include "include/cef_base.h"

namespace backend_win {

// This backend shows no page. The fragment of a start address says what the
// page would have reported instead:
//   #title=<percent-encoded UTF-8>  the page's title
//   #error=<decimal code>           a failed load with that network error
struct StartFragment {
  enum class Kind { kNothing, kTitle, kLoadError };
  Kind kind = Kind::kNothing;
  CefString title;
  int error_code = 0;
};

StartFragment ReadStartFragment(const std::string& url);

}  // namespace backend_win

#endif  // CEF_BACKEND_WIN_START_FRAGMENT_H_
