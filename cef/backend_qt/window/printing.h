#ifndef CEF_BACKEND_QT_WINDOW_PRINTING_H_
#define CEF_BACKEND_QT_WINDOW_PRINTING_H_

#include "cef/backend_qt/window/window_feature.h"

namespace backend_qt {

class PagePrinting;

// Prints the window's page through the print dialog, on the page's own
// request (window.print()) and on the user's.
class Printing : public WindowFeature {
 public:
  explicit Printing(WindowParts& parts);

  // The print dialog, until the job it was answered with has started: a
  // close waits for it, as with a system print dialog. A close that reached
  // the page between the dialog's answer and the job's start crashed the
  // engines after 6.4 now and then; one while the job runs is safe.
  bool HoldsClose() const override;

 private:
  // Owned by the window, whose page it prints.
  PagePrinting* const printing_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_PRINTING_H_
