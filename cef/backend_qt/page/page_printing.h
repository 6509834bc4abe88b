#ifndef CEF_BACKEND_QT_PAGE_PAGE_PRINTING_H_
#define CEF_BACKEND_QT_PAGE_PAGE_PRINTING_H_

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWebEngineView;

namespace backend_qt {

// Answers a page's print requests (window.print()) with the print dialog,
// over the page's own window. The page goes on running behind it.
class PagePrinting : public QObject {
 public:
  // Lives as long as |view|, whose child it becomes. |dialog_gone| is
  // called each time a print dialog has gone, after its answer was acted
  // on.
  PagePrinting(QWebEngineView* view, std::function<void()> dialog_gone);
  ~PagePrinting() override;

  // Opens the print dialog, as the page's own print request does.
  void ShowDialog();

  // Whether the print dialog is open, or its answer not yet acted on: Qt
  // unblocks the window before the dialog says what the user chose.
  bool has_dialog() const;

 private:
  void Print();

  QWebEngineView* const view_;
  const std::function<void()> dialog_gone_;
  std::unique_ptr<QPrinter> printer_;
  QPointer<QPrintDialog> dialog_;
  // A job is running; the engine prints one at a time.
  bool printing_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PAGE_PRINTING_H_
