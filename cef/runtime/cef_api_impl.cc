// The engine API's free functions and statics, carried out by the runtime
// context of the browser process.

#include <QGuiApplication>

#include <memory>

#include "cef_app.h"
#include "cef_browser.h"
#include "cef_command_line.h"
#include "runtime_context.h"

using cef_runtime::RuntimeContext;

namespace {

std::unique_ptr<RuntimeContext>& Context() {
  static std::unique_ptr<RuntimeContext> context;
  return context;
}

}  // namespace

void CefEnableHighDPISupport() {
  // Qt 6 is always aware of the screen's scale; nothing to switch on.
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  if (Context())
    return false;
  Context() = RuntimeContext::Create(args, settings, application);
  if (!Context())
    return false;
  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      handler->OnContextInitialized();
    }
  }
  return true;
}

void CefRunMessageLoop() {
  if (Context())
    Context()->Run();
}

void CefQuitMessageLoop() {
  if (Context())
    Context()->Quit();
}

void CefShutdown() {
  Context().reset();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  return Context() ? Context()->command_line() : nullptr;
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  if (!Context())
    return false;
  Context()->CreateBrowserLater(window_info, client, url.ToString(), settings);
  return true;
}

XDisplay* cef_get_xdisplay() {
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? x11->display() : nullptr;
}
