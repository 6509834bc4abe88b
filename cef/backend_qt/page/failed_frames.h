#ifndef CEF_BACKEND_QT_PAGE_FAILED_FRAMES_H_
#define CEF_BACKEND_QT_PAGE_FAILED_FRAMES_H_

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QWebEnginePage;

namespace backend_qt {

// Told of each failed sub-frame found: its number, the address that
// failed and the engine's name for the error.
using FailedFrameFound = std::function<
    void(int64_t frame_id, const QString& url, const QString& error_name)>;

// The part of SubFrameFailures that differs by engine: it finds the failed
// sub-frames of one page and writes into them. Defined once per engine,
// in failed_frames_qt64.cc before Qt WebEngine 6.8 (no way into a
// sub-frame from the browser process: the frames report themselves) and
// in failed_frames_qt68.cc from 6.8 on (through QWebEngineFrame).
class FailedFrames {
 public:
  // Inserts the engine's own frame scripts into |page|. |context| owns
  // this object; nothing is found once it is gone.
  FailedFrames(QWebEnginePage* page, QObject* context, FailedFrameFound found);
  ~FailedFrames();

  // True when |message| is one of the runtime's own frame scripts' and
  // taken; such a message is nobody else's to see.
  bool TakeCheckRequest(const QString& message);

  // Writes |html| into sub-frame |frame_id|, as found, with the program
  // show_frame_document.js.
  void Write(int64_t frame_id, const QString& html);

 private:
  struct State;

  const std::unique_ptr<State> state_;
};

// What every program in a failed frame is given: the engine's error
// document's address (errorAddress) and the name of the mark (mark) set
// in a failed frame's document once it is reported, then to 'shown' once
// its page is written there.
QJsonObject FailedFrameArguments();

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_FAILED_FRAMES_H_
