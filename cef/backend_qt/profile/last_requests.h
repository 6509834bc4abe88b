#ifndef CEF_BACKEND_QT_PROFILE_LAST_REQUESTS_H_
#define CEF_BACKEND_QT_PROFILE_LAST_REQUESTS_H_

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

#include "cef/backend_qt/profile/renderer_exits.h"

class QWebEnginePage;

namespace backend_qt {

// Holds the end of the run until the requests that pages sent as they
// closed (beacons and keep-alive fetches from their unload handlers) have
// gone out and been answered, within a bound. First the pages' renderer
// processes end, which run those handlers and, on some engines, live on
// until the answers are in; then this process's own connections settle,
// through which every request travels. Work of the user's that is still
// under way (a file being saved) holds the end too, for as long as it says.
class LastRequests : public QObject {
 public:
  explicit LastRequests(QObject* parent);

  // Follows the renderer processes of |page|.
  void Follow(QWebEnginePage* page);

  // Holds the end while |holding| answers true; it sets its own bound.
  void HoldWhile(std::function<bool()> holding);

  // Calls |done| once the requests are done or |bound| has passed; at once
  // when nothing is on its way.
  void WhenDone(std::chrono::milliseconds bound, std::function<void()> done);
  // The run is ordered to end: work of the user's holds it no more.
  void Hurry() { hurried_ = true; }
  // Drops a wait that has not called its |done| yet.
  void Cancel();

 private:
  void CheckConnections();

  RendererExits renderers_;
  std::function<bool()> holding_;
  bool hurried_ = false;
  std::function<void()> done_;
  std::chrono::steady_clock::time_point deadline_;
  QTimer poll_;
  int quiet_looks_needed_ = 1;
  int quiet_looks_ = 0;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_LAST_REQUESTS_H_
