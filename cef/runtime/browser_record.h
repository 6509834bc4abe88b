#ifndef CEF_RUNTIME_BROWSER_RECORD_H_
#define CEF_RUNTIME_BROWSER_RECORD_H_

#include <QPointer>

#include <memory>

#include "browser_close_steps.h"
#include "cef_client.h"
#include "close_tracker.h"

namespace cef_runtime {

class BrowserWindow;

// What the runtime knows of one browser. Wrapper objects handed to the
// application share it, so it outlives the window when they are kept.
struct BrowserRecord : std::enable_shared_from_this<BrowserRecord> {
  int id = 0;
  bool is_popup = false;
  // Held from creation until OnBeforeClose has returned.
  CefRefPtr<CefClient> client;
  // Null once the window is gone.
  QPointer<BrowserWindow> window;
  BrowserCloseSteps close_steps{*this};
  CloseTracker close{close_steps};
};

using BrowserRecordPtr = std::shared_ptr<BrowserRecord>;

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BROWSER_RECORD_H_
