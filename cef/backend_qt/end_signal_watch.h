#ifndef CEF_BACKEND_QT_END_SIGNAL_WATCH_H_
#define CEF_BACKEND_QT_END_SIGNAL_WATCH_H_

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace backend_qt {

// Reads the signals that ask the run to end (start_up/end_signals.h) in
// the event loop, as they come, and hands each on: SIGINT and SIGHUP as
// the user's request, SIGTERM as the system's order. Signals that came
// before it was made, blocked since the start, are read as soon as the
// loop runs.
class EndSignalWatch : public QObject {
 public:
  EndSignalWatch(std::function<void()> end_asked,
                 std::function<void()> end_ordered);
  ~EndSignalWatch() override;

 private:
  void ReadSignals();

  const std::function<void()> end_asked_;
  const std::function<void()> end_ordered_;
  const int reader_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_END_SIGNAL_WATCH_H_
