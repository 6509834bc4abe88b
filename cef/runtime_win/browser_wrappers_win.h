#ifndef CEF_RUNTIME_WIN_BROWSER_WRAPPERS_WIN_H_
#define CEF_RUNTIME_WIN_BROWSER_WRAPPERS_WIN_H_

#include "browser_record_win.h"
#include "cef_browser.h"
#include "cef_frame.h"

namespace cef_runtime_win {

// Fresh wrapper objects for one callback, as the engine hands out across
// its API boundary; they compare equal only through IsSame.
CefRefPtr<CefBrowser> WrapBrowser(const BrowserRecordPtr& record);
CefRefPtr<CefFrame> WrapMainFrame(const BrowserRecordPtr& record);

}  // namespace cef_runtime_win

#endif  // CEF_RUNTIME_WIN_BROWSER_WRAPPERS_WIN_H_
