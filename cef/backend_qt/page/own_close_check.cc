#include "cef/backend_qt/page/own_close_check.h"

#include <QVariant>

#include "cef/backend_qt/base/own_world.h"

namespace backend_qt {

void CheckPageClosedItself(QWebEnginePage* page,
                           std::function<void(bool)> done) {
  // window.closed turns true once the page called close(), and stays so;
  // read in the runtime's own world, which the page cannot change.
  RunInOwnWorld(page, QStringLiteral("window.closed"),
                [done = std::move(done)](const QVariant& value) {
                  done(value.toBool());
                });
}

}  // namespace backend_qt
