/*
 * Runs scripts in Qt's ApplicationWorld, either once in a page or frame that is already there, or
 * by registering them for the documents a page loads. All of it goes through one world id, so
 * scripts run in the same document share their globals.
 */
#include "cef/backend_qt/base/own_world.h"

#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#if __has_include(<QWebEngineFrame>)
#include <QWebEngineFrame>
#endif

namespace backend_qt {

namespace {

constexpr quint32 kOwnWorld = QWebEngineScript::ApplicationWorld;

}  // namespace

void RunInOwnWorld(QWebEnginePage* page,
                   const QString& source,
                   ScriptResult done) {
  // An empty std::function is never passed on; the overload without a callback is called instead.
  if (done)
    page->runJavaScript(source, kOwnWorld, done);
  else
    page->runJavaScript(source, kOwnWorld);
}

#if __has_include(<QWebEngineFrame>)
void RunInOwnWorld(QWebEngineFrame& frame,
                   const QString& source,
                   ScriptResult done) {
  if (done)
    frame.runJavaScript(source, kOwnWorld, done);
  else
    frame.runJavaScript(source, kOwnWorld);
}
#endif

void InsertInOwnWorld(QWebEnginePage* page,
                      const QString& name,
                      QWebEngineScript::InjectionPoint point,
                      bool sub_frames,
                      const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setWorldId(kOwnWorld);
  script.setInjectionPoint(point);
  script.setRunsOnSubFrames(sub_frames);
  script.setSourceCode(source);
  // The collection keeps its own copy, so every property must be set before this; later changes to
  // the local script would not reach it.
  page->scripts().insert(script);
}

}  // namespace backend_qt
