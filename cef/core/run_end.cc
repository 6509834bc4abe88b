/*
 * Ends the run by closing every browser; one page's open prompt forces all.
 */
#include "cef/core/run_end.h"

#include "cef/core/browser_registry.h"

namespace cef_core {

void RunEnd::EndAsked() {
  browsers_.CloseEvery(/*force=*/browsers_.any_leave_page_prompt());
}

void RunEnd::EndOrdered() {
  browsers_.CloseEvery(/*force=*/true);
}

}  // namespace cef_core
