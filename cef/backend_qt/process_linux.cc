// The factory of this program's backend, and the API calls that are X11's
// alone.

#include <QGuiApplication>

#include <memory>

#include "cef/backend_qt/backend_qt.h"
#include "include/cef_app.h"

namespace cef_core {

std::unique_ptr<cef_core::Backend> CreateBackend(const CefMainArgs& args) {
  return std::make_unique<backend_qt::BackendQt>(args);
}

}  // namespace cef_core

void CefEnableHighDPISupport() {
  // Qt 6 is always aware of the screen's scale; nothing to switch on.
}

XDisplay* cef_get_xdisplay() {
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? x11->display() : nullptr;
}
