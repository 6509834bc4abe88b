#ifndef CEF_BACKEND_QT_START_UP_GRAPHICS_DEVICES_H_
#define CEF_BACKEND_QT_START_UP_GRAPHICS_DEVICES_H_

#include <string>

namespace backend_qt {

// Whether the device folder |dev| (normally /dev) holds a node a GPU driver
// draws through: a DRM card or render node, or an NVIDIA device. Without
// one, OpenGL can only be drawn by the CPU.
bool HasGraphicsDevice(const std::string& dev = "/dev");

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_GRAPHICS_DEVICES_H_
