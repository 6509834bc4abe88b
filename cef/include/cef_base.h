#ifndef CEF_INCLUDE_CEF_BASE_H_
#define CEF_INCLUDE_CEF_BASE_H_

#include "include/internal/cef_ptr.h"
#include "include/internal/cef_ref_count.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

// Root of every reference-counted engine interface. Interfaces derive from
// it virtually, so an object implementing several has one count.
class CefBase {
 public:
  virtual void AddRef() const = 0;
  // Drops one reference; answers true when that destroyed the object.
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBase() = default;
};

#endif  // CEF_INCLUDE_CEF_BASE_H_
