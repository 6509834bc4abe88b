/*
 * Makes a throwaway OpenGL context on an offscreen surface and looks for known software renderers
 * in the name the driver reports.
 */
#include "software_gl.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace cef_runtime {

bool OpenGLIsSoftware() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  // No OpenGL at all is drawn in software too.
  if (!context.create() || !context.makeCurrent(&surface))
    return true;
  // glGetString needs a current context, so the name is copied before doneCurrent.
  const QByteArray renderer(reinterpret_cast<const char*>(
      context.functions()->glGetString(GL_RENDERER)));
  context.doneCurrent();
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
    if (renderer.contains(name))
      return true;
  }
  return false;
}

}  // namespace cef_runtime
