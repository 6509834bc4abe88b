#ifndef CEF_BACKEND_QT_PAGE_CLIPBOARD_WRITES_H_
#define CEF_BACKEND_QT_PAGE_CLIPBOARD_WRITES_H_

#include <QObject>
#include <QTimer>

class QWebEnginePage;
class QWidget;

namespace backend_qt {

// Lets |page|'s scripts write the clipboard (navigator.clipboard.writeText()
// and write()) for as long after a press of the user's on |view| as
// Chromium's user activation lasts, and not otherwise: the engine's switch
// for it knows no gesture, and its permission for it would let the page
// read the clipboard too. Reading stays refused. Owned by the view.
class ClipboardWrites : public QObject {
 public:
  ClipboardWrites(QWebEnginePage* page, QWidget* view);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Allow(bool allowed);

  QWebEnginePage* const page_;
  QWidget* const view_;
  QTimer expiry_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_CLIPBOARD_WRITES_H_
