#ifndef CEF_CORE_RUN_END_H_
#define CEF_CORE_RUN_END_H_

#include "cef/core/run_events.h"

namespace cef_core {

class BrowserRegistry;

// What an end of the whole run asks of each browser: the close a client's
// CloseBrowser would ask for, forced or not, so that each page, the
// client's DoClose and OnBeforeClose come in their usual order and the
// client ends its run as it does when its last window closes. An end asked
// again while a page's leave-page prompt is up is the user insisting: no
// page is asked any more.
class RunEnd : public RunEvents {
 public:
  explicit RunEnd(BrowserRegistry& browsers) : browsers_(browsers) {}
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;

  void EndAsked() override;
  void EndOrdered() override;

 private:
  BrowserRegistry& browsers_;
};

}  // namespace cef_core

#endif  // CEF_CORE_RUN_END_H_
