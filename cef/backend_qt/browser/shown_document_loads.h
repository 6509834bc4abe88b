#ifndef CEF_BACKEND_QT_BROWSER_SHOWN_DOCUMENT_LOADS_H_
#define CEF_BACKEND_QT_BROWSER_SHOWN_DOCUMENT_LOADS_H_

#include <QUrl>

namespace backend_qt {

// Tells the loads of documents that the runtime shows itself (a frame's
// LoadString, such as the client's error page, or the runtime's own page)
// from the page's own loads, so that however such a load ends it is never
// taken for the page's failure. The engine loads those documents from a
// data: address.
class ShownDocumentLoads {
 public:
  // The runtime is about to hand the engine a document to show;
  // |runtime_page| when it is the runtime's own page, which stands in for
  // the page and none of whose loads is the page's.
  void WillShow(bool runtime_page = false);

  // The engine started loading |url|.
  void LoadStarted(const QUrl& url);

  // Whether the load that the engine reports as ended at |url| is the one
  // of a document the runtime showed.
  bool IsShownDocument(const QUrl& url) const;

  // Whether the load at |url|, started or ended, is that of the runtime's
  // own page.
  bool IsRuntimePage(const QUrl& url) const;

  // Whether the runtime's own page is what the page shows, or is about to.
  bool ShowsRuntimePage() const;

 private:
  bool pending_ = false;
  bool pending_runtime_page_ = false;
  QUrl current_;
  bool current_runtime_page_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_SHOWN_DOCUMENT_LOADS_H_
