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
  // Lives as long as |view|, whose child it becomes. |idle| is called each
  // time it stops being busy.
  PagePrinting(QWebEngineView* view, std::function<void()> idle);
  ~PagePrinting() override;

  // Opens the print dialog, as the page's own print request does.
  void ShowDialog();

  // The dialog is open, or the job it started still runs.
  bool busy() const;

 private:
  void Print();
  void JobEnded();

  QWebEngineView* const view_;
  const std::function<void()> idle_;
  std::unique_ptr<QPrinter> printer_;
  QPointer<QPrintDialog> dialog_;
  // A job is running; the engine prints one at a time.
  bool printing_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PAGE_PRINTING_H_
