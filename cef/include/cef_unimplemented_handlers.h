#ifndef CEF_INCLUDE_CEF_UNIMPLEMENTED_HANDLERS_H_
#define CEF_INCLUDE_CEF_UNIMPLEMENTED_HANDLERS_H_

#include "include/cef_base.h"

// Interfaces that appear in getters and callbacks but that this layer never
// calls: an application answering them gets the engine's default behaviour.
class CefContextMenuHandler : public virtual CefBase {};
class CefDialogHandler : public virtual CefBase {};
class CefDownloadHandler : public virtual CefBase {};
class CefDragHandler : public virtual CefBase {};
class CefFindHandler : public virtual CefBase {};
class CefFocusHandler : public virtual CefBase {};
class CefGeolocationHandler : public virtual CefBase {};
class CefJSDialogHandler : public virtual CefBase {};
class CefKeyboardHandler : public virtual CefBase {};
class CefRenderHandler : public virtual CefBase {};
class CefRequestHandler : public virtual CefBase {};
class CefProcessMessage : public virtual CefBase {};
class CefSchemeRegistrar : public virtual CefBase {};
class CefResourceBundleHandler : public virtual CefBase {};
class CefRenderProcessHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_UNIMPLEMENTED_HANDLERS_H_
