// The engine API's free functions and statics, carried out by the runtime
// context of the browser process.

#include <QGuiApplication>

#include "cef_app.h"
#include "cef_browser.h"
#include "cef_command_line.h"
#include "runtime_context.h"

using cef_runtime::RuntimeContext;

void CefEnableHighDPISupport() {
  // Qt 6 is always aware of the screen's scale; nothing to switch on.
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  // Fails while a context already exists, when the settings ask for a multi-threaded loop, or when
  // no X display opens. The handler is not called then.
  if (!RuntimeContext::Initialize(args, settings, application))
    return false;
  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      // The context must exist by now: a handler that calls CreateBrowser here would otherwise
      // find none and get false.
      handler->OnContextInitialized();
    }
  }
  return true;
}

void CefRunMessageLoop() {
  if (RuntimeContext* context = RuntimeContext::Get())
    context->Run();
}

void CefQuitMessageLoop() {
  // A quit asked for before the loop runs is remembered, and the next CefRunMessageLoop returns at
  // once.
  if (RuntimeContext* context = RuntimeContext::Get())
    context->Quit();
}

void CefShutdown() {
  RuntimeContext::Shutdown();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  RuntimeContext* context = RuntimeContext::Get();
  return context ? context->command_line() : nullptr;
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  RuntimeContext* context = RuntimeContext::Get();
  if (!context)
    return false;
  // Only queued: the window is made once the event loop runs, so true does not mean a browser
  // exists yet.
  context->CreateBrowserLater(window_info, client, url.ToString(), settings);
  return true;
}

XDisplay* cef_get_xdisplay() {
  // qGuiApp is null before initialization and after shutdown; callers then get null.
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? x11->display() : nullptr;
}
