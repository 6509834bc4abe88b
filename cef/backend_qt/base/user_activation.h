#ifndef CEF_BACKEND_QT_BASE_USER_ACTIVATION_H_
#define CEF_BACKEND_QT_BASE_USER_ACTIVATION_H_

class QEvent;

namespace backend_qt {

// Whether |event| is the kind of input that activates a page in Chromium:
// a mouse button or a touch, or a key other than Escape and the modifiers,
// first pressed (not repeated).
bool ActivatesPage(const QEvent& event);

// Whether |event| is the user's activation of the page it is delivered
// to: input of that kind that the window system brought, which neither a
// page's script nor the runtime's own re-sent events can make. The engine
// knows no such thing for what the runtime decides itself (the clipboard,
// several downloads), so those units ask this.
bool IsUserActivation(const QEvent& event);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_USER_ACTIVATION_H_
