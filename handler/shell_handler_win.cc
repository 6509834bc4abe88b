#include <windows.h>

#include <string>

#include "handler/shell_handler.h"

void ShellHandler::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                 const CefString& title) {
  // The host is only needed for the handle; it is gone before the caption
  // is set.
  const CefWindowHandle window = browser->GetHost()->GetWindowHandle();

  // The title's UTF-16 code units, unconverted; a failure goes unnoticed.
  const std::wstring caption = title.ToWString();
  SetWindowTextW(window, caption.c_str());
}
