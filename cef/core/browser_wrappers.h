#ifndef CEF_CORE_BROWSER_WRAPPERS_H_
#define CEF_CORE_BROWSER_WRAPPERS_H_

#include <memory>

#include "cef/core/browser_events.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

namespace cef_core {

class BrowserRecord;
using BrowserRecordPtr = std::shared_ptr<BrowserRecord>;

// Fresh wrapper objects for one callback, as the engine hands out across
// its API boundary; they compare equal only through IsSame.
CefRefPtr<CefBrowser> WrapBrowser(const BrowserRecordPtr& record);
CefRefPtr<CefFrame> WrapMainFrame(const BrowserRecordPtr& record);
// The frame a view's event names.
CefRefPtr<CefFrame> WrapFrame(const BrowserRecordPtr& record,
                              const FrameInfo& frame);

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_WRAPPERS_H_
