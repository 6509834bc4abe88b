#ifndef CEF_INCLUDE_CEF_FRAME_H_
#define CEF_INCLUDE_CEF_FRAME_H_

#include <cstdint>

#include "include/cef_base.h"

// One frame of a browser's page. Objects are handed out fresh; compare
// frames by identifier.
class CefFrame : public virtual CefBase {
 public:
  virtual bool IsMain() = 0;
  virtual int64_t GetIdentifier() = 0;
  virtual CefString GetURL() = 0;
  // Shows |string_val| as this frame's document under the address |url|.
  // Ignored when either is empty.
  virtual void LoadString(const CefString& string_val,
                          const CefString& url) = 0;
};

#endif  // CEF_INCLUDE_CEF_FRAME_H_
