#ifndef CEF_INCLUDE_CEF_URL_SCHEMES_H_
#define CEF_INCLUDE_CEF_URL_SCHEMES_H_

#include "include/cef_base.h"

// The scheme |address| starts with, as CefBrowserHost::CreateBrowser reads
// an address, when a browser's window shows no page of it (the window
// stays blank); in lower case. Empty when the address names a file by the
// platform's rules, when its scheme is one a window shows, and before
// CefInitialize has succeeded.
CefString CefGetUnopenedScheme(const CefString& address);

#endif  // CEF_INCLUDE_CEF_URL_SCHEMES_H_
