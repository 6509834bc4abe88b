#ifndef CEF_RUNTIME_SOFTWARE_GL_H_
#define CEF_RUNTIME_SOFTWARE_GL_H_

namespace cef_runtime {

// Whether OpenGL here is drawn by the CPU (llvmpipe, softpipe, SwiftShader:
// Xvfb and most virtual machines). Needs the Qt GUI application to exist.
bool OpenGLIsSoftware();

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_SOFTWARE_GL_H_
