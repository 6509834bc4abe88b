#include "cef/backend_qt/page/own_close_check.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace backend_qt {

void CheckPageClosedItself(QWebEnginePage* page,
                           std::function<void(bool)> done) {
  // window.closed turns true once the page called close(), and stays so;
  // read in the runtime's own world, which the page cannot change.
  page->runJavaScript(QStringLiteral("window.closed"),
                      QWebEngineScript::ApplicationWorld,
                      [done = std::move(done)](const QVariant& value) {
                        done(value.toBool());
                      });
}

}  // namespace backend_qt
