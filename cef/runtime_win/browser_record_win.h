#ifndef CEF_RUNTIME_WIN_BROWSER_RECORD_WIN_H_
#define CEF_RUNTIME_WIN_BROWSER_RECORD_WIN_H_

#include <windows.h>

#include <memory>
#include <string>

#include "cef_client.h"

namespace cef_runtime_win {

// What the runtime knows of one browser. Wrapper objects handed to the
// application share it, so it outlives the window when they are kept.
struct BrowserRecord {
  int id = 0;
  // The address the browser was asked to show.
  std::string url;
  // Held from creation until OnBeforeClose has returned.
  CefRefPtr<CefClient> client;
  // Null once the window is destroyed.
  HWND window = nullptr;
  bool closed = false;
};

using BrowserRecordPtr = std::shared_ptr<BrowserRecord>;

}  // namespace cef_runtime_win

#endif  // CEF_RUNTIME_WIN_BROWSER_RECORD_WIN_H_
