#ifndef CEF_CORE_BROWSER_VIEW_OWNER_H_
#define CEF_CORE_BROWSER_VIEW_OWNER_H_

#include <memory>
#include <utility>

#include "cef/core/backend.h"
#include "cef/core/browser_events.h"
#include "cef/core/browser_view.h"

namespace cef_core {

// The one owner of a browser's view, and with it of its window: made once
// by the backend, and destroyed in one place, Destroy, whichever way the
// browser ends. Every call the core makes on the view goes through here
// and does nothing once the view is gone, so none reaches a destroyed one.
class BrowserViewOwner {
 public:
  BrowserViewOwner() = default;
  BrowserViewOwner(const BrowserViewOwner&) = delete;
  BrowserViewOwner& operator=(const BrowserViewOwner&) = delete;
  // A view is never let go of but through Destroy.
  ~BrowserViewOwner();

  // Asks |backend| for the view, once; false when it cannot be made. The
  // view reports to |events|, which outlives it.
  bool Make(Backend& backend, BrowserEvents& events, const ViewParams& params);

  // Whether the view is there: from Make until Destroy, and not while it
  // is being made or destroyed.
  bool alive() const { return view_ != nullptr; }

  // Calls |call| on the view while it is there; nothing once it is gone.
  template <class Method, class... Args>
  void Call(Method call, Args&&... args) {
    if (view_)
      (view_.get()->*call)(std::forward<Args>(args)...);
  }
  // What |read| answers while the view is there; |otherwise| once it is
  // gone.
  template <class Result, class Method>
  Result Read(Method read, Result otherwise) {
    return view_ ? (view_.get()->*read)() : otherwise;
  }

  // Destroys the view and its window; nothing when there is none.
  void Destroy();

 private:
  std::unique_ptr<BrowserView> view_;
  bool made_ = false;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_VIEW_OWNER_H_
