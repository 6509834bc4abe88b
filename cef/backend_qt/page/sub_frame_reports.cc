/*
 * Numbers sub-frames from one counter for the whole process and packs a failed load, with its url
 * and error name, into the core's type.
 */
#include "cef/backend_qt/page/sub_frame_reports.h"

#include <string>

#include "cef/backend_qt/base/qt_strings.h"
#include "cef/core/error_names.h"

namespace backend_qt {

int64_t NextFrameId() {
  // Starts at 4294967296 (2^32), the next being 4294967297; a plain increment, so without a lock
  // for several threads.
  static int64_t next = int64_t{1} << 32;
  return next++;
}

cef_core::LoadFailure SubFrameLoadFailure(int64_t frame_id,
                                          const QString& url,
                                          const QString& error_name) {
  cef_core::FrameInfo frame;
  frame.is_main = false;
  frame.id = frame_id;
  frame.url = ToCef(url);
  const std::string name = error_name.toStdString();
  return cef_core::LoadFailure(cef_core::ErrorCodeForName(name), frame.url,
                               frame, name);
}

}  // namespace backend_qt
