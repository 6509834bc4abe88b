#ifndef CEF_RUNTIME_BROWSER_POPUP_WINDOWS_H_
#define CEF_RUNTIME_BROWSER_POPUP_WINDOWS_H_

#include "browser_record.h"

class QWebEngineNewWindowRequest;
class QWebEngineProfile;

namespace cef_runtime {

// Answers a page's request for a new window: the opener's client decides
// (OnBeforePopup) and, unless it cancels, the page opens in a new browser
// window on |profile|.
void OpenPopup(const BrowserRecordPtr& opener,
               QWebEngineProfile* profile,
               QWebEngineNewWindowRequest& request);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BROWSER_POPUP_WINDOWS_H_
