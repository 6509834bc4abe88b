#ifndef CEF_CORE_LOAD_FAILURE_H_
#define CEF_CORE_LOAD_FAILURE_H_

#include <cstdint>
#include <string>

#include "include/cef_base.h"

namespace cef_core {

// The frame an event is about. A sub-frame comes with the view's number
// for it, the same for the frame's whole life and distinct from every
// browser's id, and its address.
struct FrameInfo {
  bool is_main = true;
  int64_t id = 0;
  CefString url;
};

// A load that failed, as the view saw it.
struct LoadFailure {
  LoadFailure() = default;
  // The failure of |failed_url| in |frame| with |code|, named by the
  // engine's |engine_text| for it where the view has that, else by the
  // network errors' list.
  LoadFailure(cef_errorcode_t code,
              const CefString& failed_url,
              const FrameInfo& frame = FrameInfo(),
              const std::string& engine_text = std::string());

  FrameInfo frame;
  cef_errorcode_t error_code = ERR_FAILED;
  // The engine's short name for the error, such as "ERR_FILE_NOT_FOUND".
  CefString error_name;
  CefString failed_url;
};

}  // namespace cef_core

#endif  // CEF_CORE_LOAD_FAILURE_H_
