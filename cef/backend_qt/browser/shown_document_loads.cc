#include "cef/backend_qt/browser/shown_document_loads.h"

namespace backend_qt {

void ShownDocumentLoads::WillShow() {
  pending_ = true;
}

void ShownDocumentLoads::LoadStarted(const QUrl& url) {
  // A load that the page starts before the document's own does not take
  // its place; only a data: address can be the document.
  if (pending_ && url.scheme() == QLatin1String("data")) {
    pending_ = false;
    current_ = url;
  } else {
    current_.clear();
  }
}

bool ShownDocumentLoads::IsShownDocument(const QUrl& url) const {
  return !current_.isEmpty() && url == current_;
}

}  // namespace backend_qt
