/*
 * Holds one Xlib connection for as long as the object lives and answers questions over it. The
 * OpenGL question goes from cheap to costly: device nodes, then the GLX extension, then a context
 * made current on a 1x1 pbuffer to read the renderer's name. A step that fails ends in the answer
 * "software".
 */
#include "cef/backend_qt/start_up/start_up_display.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstring>

#include "cef/backend_qt/start_up/graphics_devices.h"

namespace backend_qt {

namespace {

int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// Xlib's default error handler ends the process; a failing probe only means
// no usable OpenGL.
class ScopedIgnoreXErrors {
 public:
  explicit ScopedIgnoreXErrors(Display* display)
      : display_(display), previous_(XSetErrorHandler(IgnoreXError)) {}
  ~ScopedIgnoreXErrors() {
    // Xlib reports errors late, so the sync collects those of requests already sent while they are
    // still ignored; otherwise they could reach the restored handler.
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }

 private:
  Display* const display_;
  XErrorHandler const previous_;
};

bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer)
    return true;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
    if (std::strstr(renderer, name))
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<StartUpDisplay> StartUpDisplay::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return nullptr;
  return std::unique_ptr<StartUpDisplay>(new StartUpDisplay(display));
}

StartUpDisplay::~StartUpDisplay() {
  XCloseDisplay(display_);
}

bool StartUpDisplay::SelectionHasOwner(const std::string& name) const {
  // True asks only for an atom that already exists, so the question adds no new name to the
  // server.
  const Atom selection = XInternAtom(display_, name.c_str(), True);
  return selection != None && XGetSelectionOwner(display_, selection) != None;
}

bool StartUpDisplay::DrawsOpenGLInSoftware() const {
  // Asking the driver means loading it, a large library that takes longer
  // to load than the rest of the start-up (Mesa's is LLVM); with no GPU to
  // draw through, the answer is known without it.
  if (!HasGraphicsDevice())
    return true;
  int error_base = 0;
  int event_base = 0;
  if (!glXQueryExtension(display_, &error_base, &event_base))
    return true;
  ScopedIgnoreXErrors ignore_errors(display_);
  const int config_attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT,
                                   GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
  int config_count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display_, DefaultScreen(display_),
                                           config_attributes, &config_count);
  if (!configs)
    return true;
  // XFree releases only the array, so the chosen handle is copied out first and stays usable.
  const GLXFBConfig config = config_count > 0 ? configs[0] : nullptr;
  XFree(configs);
  if (!config)
    return true;
  const int surface_attributes[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1,
                                    None};
  const GLXPbuffer surface =
      glXCreatePbuffer(display_, config, surface_attributes);
  const GLXContext context =
      glXCreateNewContext(display_, config, GLX_RGBA_TYPE, nullptr, True);
  // Stays true unless a context becomes current, since glGetString has no renderer to name without
  // one.
  bool software = true;
  if (surface && context &&
      glXMakeContextCurrent(display_, surface, surface, context)) {
    software = IsSoftwareRenderer(
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The context is released before it is destroyed, as GLX puts off destroying one that is still
    // current.
    glXMakeContextCurrent(display_, None, None, nullptr);
  }
  if (context)
    glXDestroyContext(display_, context);
  if (surface)
    glXDestroyPbuffer(display_, surface);
  return software;
}

}  // namespace backend_qt
