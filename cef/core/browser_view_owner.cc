#include "cef/core/browser_view_owner.h"

#include "cef/core/check.h"

namespace cef_core {

BrowserViewOwner::~BrowserViewOwner() {
  RAVELUNE_CHECK(!view_);
}

bool BrowserViewOwner::Make(Backend& backend,
                            BrowserEvents& events,
                            const ViewParams& params) {
  // One browser, one window: a second one would be an orphan.
  RAVELUNE_CHECK(!made_);
  made_ = true;
  view_ = backend.CreateView(events, params);
  return view_ != nullptr;
}

void BrowserViewOwner::Destroy() {
  // The pointer is null before the view's destructor runs, so that what
  // the view reports as it goes finds it gone.
  view_.reset();
}

}  // namespace cef_core
