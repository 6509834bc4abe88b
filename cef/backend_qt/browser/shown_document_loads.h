#ifndef CEF_BACKEND_QT_BROWSER_SHOWN_DOCUMENT_LOADS_H_
#define CEF_BACKEND_QT_BROWSER_SHOWN_DOCUMENT_LOADS_H_

#include <QUrl>

namespace backend_qt {

// Tells the loads of documents that the runtime shows itself (a frame's
// LoadString, such as the client's error page) from the page's own loads,
// so that however such a load ends it is never taken for the page's
// failure. The engine loads those documents from a data: address.
class ShownDocumentLoads {
 public:
  // The runtime is about to hand the engine a document to show.
  void WillShow();

  // The engine started loading |url|.
  void LoadStarted(const QUrl& url);

  // Whether the load that the engine reports as ended at |url| is the one
  // of a document the runtime showed.
  bool IsShownDocument(const QUrl& url) const;

 private:
  bool pending_ = false;
  QUrl current_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_SHOWN_DOCUMENT_LOADS_H_
