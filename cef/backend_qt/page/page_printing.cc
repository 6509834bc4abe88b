#include "cef/backend_qt/page/page_printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <utility>

#include "cef/backend_qt/engine/engine_api.h"

namespace backend_qt {

PagePrinting::PagePrinting(QWebEngineView* view,
                           std::function<void()> dialog_gone)
    : QObject(view), view_(view), dialog_gone_(std::move(dialog_gone)) {
  QWebEnginePage* page = view->page();
  connect(page, &QWebEnginePage::printRequested, this,
          &PagePrinting::ShowDialog);
#if RAVELUNE_ENGINE_API_FRAME_PRINT_REQUESTS
  // A frame's request, on a signal of its own from Qt WebEngine 6.8
  // (Chromium 122) on: the whole page is printed, as 6.4 does for every
  // request.
  connect(page, &QWebEnginePage::printRequestedByFrame, this,
          &PagePrinting::ShowDialog);
#endif
  connect(page, &QWebEnginePage::pdfPrintingFinished, this,
          [this] { printing_ = false; });
  connect(view, &QWebEngineView::printFinished, this,
          [this] { printing_ = false; });
}

PagePrinting::~PagePrinting() = default;

void PagePrinting::ShowDialog() {
  // One dialog and one job at a time, as for a page that waits on its
  // dialog.
  if (dialog_ || printing_)
    return;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  dialog_ = new QPrintDialog(printer_.get(), view_);
  dialog_->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog_, &QDialog::accepted, this, &PagePrinting::Print);
  connect(dialog_, &QObject::destroyed, this, [this] {
    dialog_ = nullptr;
    dialog_gone_();
  });
  // Modal to this window only, without a nested event loop.
  dialog_->open();
}

void PagePrinting::Print() {
  printing_ = true;
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    // The engine's own PDF keeps the text; printing through the printer
    // object would draw each page as a picture.
    view_->page()->printToPdf(printer_->outputFileName(),
                              printer_->pageLayout(), printer_->pageRanges());
  } else {
    view_->print(printer_.get());
  }
}

bool PagePrinting::has_dialog() const {
  return dialog_;
}

}  // namespace backend_qt
