#ifndef CEF_BACKEND_QT_PROFILE_DOWNLOAD_LIMITER_H_
#define CEF_BACKEND_QT_PROFILE_DOWNLOAD_LIMITER_H_

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QWebEnginePage;
class QWidget;

namespace backend_qt {

// Lets a page start one download on its own, as Chromium does: every
// further one waits for the user's answer to one question per page
// ("This page wants to download multiple files": Allow or Block), until the
// user uses the page again. Only input the window system delivers to the
// page's view counts as using it (a mouse button or a key pressed there),
// which no script of the page can make. Allow and Block hold for the
// page's lifetime; a question closed otherwise refuses what waited for it
// and asks again.
class DownloadLimiter : public QObject {
 public:
  enum class Verdict { kAllowed, kRefused, kWaiting };

  explicit DownloadLimiter(QObject* parent);

  // Whether |page| may start a download now. kWaiting: |answer| gets the
  // user's answer (true to go ahead) later, and never otherwise.
  Verdict Check(QWebEnginePage* page,
                QWidget* window,
                std::function<void(bool allowed)> answer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Status { kAllowOne, kAsk, kAllowAll, kBlocked };

  struct PageState {
    Status status = Status::kAllowOne;
    // Non-empty while the question is up.
    std::vector<std::function<void(bool)>> waiting;
  };

  void OnUsed(QWebEnginePage* page);
  void Ask(QWebEnginePage* page, QWidget* window);
  // Gives every download waiting on |page| its answer; |status| is what
  // the page may do from now on.
  void Answer(QWebEnginePage* page, Status status, bool allowed);

  std::map<QWebEnginePage*, PageState> pages_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_DOWNLOAD_LIMITER_H_
