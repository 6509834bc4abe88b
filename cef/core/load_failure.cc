/*
 * Fills in a failure's record, settling the error's short name at construction, so that the
 * engine's text need not be kept.
 */
#include "cef/core/load_failure.h"

#include "cef/core/error_names.h"

namespace cef_core {

LoadFailure::LoadFailure(cef_errorcode_t code,
                         const CefString& failed_url,
                         const FrameInfo& frame,
                         const std::string& engine_text)
    : frame(frame),
      error_code(code),
      error_name(ErrorShortName(code, engine_text)),
      failed_url(failed_url) {}

}  // namespace cef_core
