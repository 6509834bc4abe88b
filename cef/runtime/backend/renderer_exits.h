#ifndef CEF_RUNTIME_BACKEND_RENDERER_EXITS_H_
#define CEF_RUNTIME_BACKEND_RENDERER_EXITS_H_

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace cef_runtime {

// Waits, with the event loop running, for the engine's renderer processes
// to end. The engine keeps a closed page's renderer alive while requests
// that the page sent as it closed (beacons, keep-alive fetches) are still
// in flight, and ends it once they are answered; the requests themselves
// travel through this process, so the run must not end before.
class RendererExits : public QObject {
 public:
  // Calls |done| once each renderer process running now has ended, or once
  // |bound| has passed, whichever comes first; at once when there is none.
  // Destroying this object first cancels the wait.
  RendererExits(std::chrono::milliseconds bound, std::function<void()> done);
  ~RendererExits() override;

 private:
  struct Watch;
  void Finish();

  std::function<void()> done_;
  std::vector<std::unique_ptr<Watch>> watches_;
  int running_ = 0;
  QTimer deadline_;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BACKEND_RENDERER_EXITS_H_
