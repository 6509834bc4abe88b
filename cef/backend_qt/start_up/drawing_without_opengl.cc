#include "cef/backend_qt/start_up/drawing_without_opengl.h"

#include <stdlib.h>

#include <QString>
#include <QtGlobal>

namespace backend_qt {

namespace {

// What Qt's X11 platform and the engine print when they look for OpenGL
// or Vulkan and find neither: expected here, and no fault.
constexpr const char* kNoGraphicsApiMessages[] = {
    "QXcbIntegration: Cannot create platform OpenGL context",
    "QXcbIntegration: Cannot create platform offscreen surface",
    "QRhiGles2: Failed to create",
    "Failed to create Vulkan instance",
    "Failed to create platform Vulkan instance",
    "Unable to detect GPU vendor.",
    "No suitable graphics backend found",
};

QtMessageHandler g_next_handler = nullptr;

void DropNoGraphicsApiMessages(QtMsgType type,
                               const QMessageLogContext& context,
                               const QString& message) {
  if (type == QtWarningMsg) {
    for (const char* expected : kNoGraphicsApiMessages) {
      if (message.startsWith(QLatin1String(expected)))
        return;
    }
  }
  g_next_handler(type, context, message);
}

}  // namespace

void DrawWithoutOpenGL() {
  if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
    return;
  setenv("QT_XCB_GL_INTEGRATION", "none", 1);
  g_next_handler = qInstallMessageHandler(DropNoGraphicsApiMessages);
}

}  // namespace backend_qt
