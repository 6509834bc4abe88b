#ifndef CEF_BACKEND_QT_BASE_OWN_WORLD_H_
#define CEF_BACKEND_QT_BASE_OWN_WORLD_H_

#include <QString>
#include <QVariant>
#include <QWebEngineScript>

#include <functional>

class QWebEnginePage;
#if __has_include(<QWebEngineFrame>)
class QWebEngineFrame;
#endif

namespace backend_qt {

// The runtime's own script world: every frame has one, beside the page's
// own. Pages can neither see nor reach it, nor read the scripts run there,
// nor change what the DOM's objects do in it, so what runs there neither
// shows to the page nor trusts anything the page defined.

using ScriptResult = std::function<void(const QVariant&)>;

// Runs |source| in the main frame of |page|; |done|, if given, gets its
// value.
void RunInOwnWorld(QWebEnginePage* page,
                   const QString& source,
                   ScriptResult done = nullptr);

#if __has_include(<QWebEngineFrame>)
// The same in |frame|, which engines from 6.8 on let the browser process
// reach.
void RunInOwnWorld(QWebEngineFrame& frame,
                   const QString& source,
                   ScriptResult done = nullptr);
#endif

// Has |source| run, named |name|, at |point| of each document of |page|'s
// main frame and, with |sub_frames|, of each of its sub-frames.
void InsertInOwnWorld(QWebEnginePage* page,
                      const QString& name,
                      QWebEngineScript::InjectionPoint point,
                      bool sub_frames,
                      const QString& source);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_OWN_WORLD_H_
