#ifndef CEF_BACKEND_QT_PROFILE_RENDERER_EXITS_H_
#define CEF_BACKEND_QT_PROFILE_RENDERER_EXITS_H_

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

class QSocketNotifier;
class QWebEnginePage;

namespace backend_qt {

// Follows the renderer processes of the run's pages until they end, so that
// the run can wait for them: a closed page's renderer may still be running
// its unload handlers, or holding the requests they sent, after the page
// has gone.
class RendererExits : public QObject {
 public:
  explicit RendererExits(QObject* parent = nullptr);
  ~RendererExits() override;

  // Follows each renderer process that |page| is given, for as long as that
  // process runs, whether or not the page is still there.
  void Follow(QWebEnginePage* page);

  bool any_running() const { return !running_.empty(); }

  // Calls |done| once every followed process has ended, or once |bound| has
  // passed, whichever comes first; at once when none runs.
  void WhenAllEnded(std::chrono::milliseconds bound,
                    std::function<void()> done);
  // Drops a wait that has not called its |done| yet.
  void CancelWait();

 private:
  struct Process {
    qint64 pid;
    int fd;
    QSocketNotifier* ended;
  };
  void Add(qint64 pid);
  void Ended(QSocketNotifier* ended);
  void Finish();

  std::vector<Process> running_;
  std::function<void()> done_;
  QTimer deadline_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_RENDERER_EXITS_H_
