#ifndef CEF_BACKEND_QT_START_UP_START_UP_DISPLAY_H_
#define CEF_BACKEND_QT_START_UP_START_UP_DISPLAY_H_

#include <memory>
#include <string>

// Xlib's own name for a connection; its header's macros clash with Qt's.
struct _XDisplay;

namespace backend_qt {

// The runtime's one X connection of its own, for what must be known before
// Qt starts: whether the display opens at all (Qt aborts the process when it
// cannot connect), whether a session bus was autolaunched on it, and who
// draws OpenGL, which decides environment Qt reads while it starts. Closed
// before Qt makes its own connection.
class StartUpDisplay {
 public:
  // Null when the display named by $DISPLAY does not accept a connection.
  static std::unique_ptr<StartUpDisplay> Open();

  StartUpDisplay(const StartUpDisplay&) = delete;
  StartUpDisplay& operator=(const StartUpDisplay&) = delete;
  ~StartUpDisplay();

  // Whether some client owns the selection |name|; false for a name no
  // client has used.
  bool SelectionHasOwner(const std::string& name) const;

  // Whether OpenGL on this display is drawn by the CPU (llvmpipe, softpipe,
  // SwiftShader: Xvfb and most virtual machines). A display without OpenGL
  // counts as drawn in software too, and so does a machine without a GPU
  // device, which is known without loading the OpenGL driver.
  bool DrawsOpenGLInSoftware() const;

 private:
  explicit StartUpDisplay(_XDisplay* display) : display_(display) {}

  _XDisplay* const display_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_START_UP_DISPLAY_H_
