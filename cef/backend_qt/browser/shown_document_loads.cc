#include "cef/backend_qt/browser/shown_document_loads.h"

namespace backend_qt {

void ShownDocumentLoads::WillShow(bool runtime_page) {
  pending_ = true;
  pending_runtime_page_ = runtime_page;
}

void ShownDocumentLoads::LoadStarted(const QUrl& url) {
  // A load that the page starts before the document's own does not take
  // its place; only a data: address can be the document.
  if (pending_ && url.scheme() == QLatin1String("data")) {
    pending_ = false;
    current_ = url;
    current_runtime_page_ = pending_runtime_page_;
  } else {
    current_.clear();
    current_runtime_page_ = false;
  }
}

bool ShownDocumentLoads::IsShownDocument(const QUrl& url) const {
  return !current_.isEmpty() && url == current_;
}

bool ShownDocumentLoads::IsRuntimePage(const QUrl& url) const {
  return current_runtime_page_ && IsShownDocument(url);
}

bool ShownDocumentLoads::ShowsRuntimePage() const {
  return pending_ ? pending_runtime_page_ : current_runtime_page_;
}

}  // namespace backend_qt
