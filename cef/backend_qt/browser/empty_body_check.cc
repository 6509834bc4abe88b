#include "cef/backend_qt/browser/empty_body_check.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace backend_qt {

namespace {

// The document's own navigation entry counts the bytes of its body; where
// the engine shows its own error document in place of an empty answer, the
// body was empty too.
constexpr char kBodyIsEmpty[] =
    "(() => { if (location.protocol === 'chrome-error:') return true;"
    " const entry = performance.getEntriesByType('navigation')[0];"
    " return !!entry && entry.encodedBodySize === 0; })()";

}  // namespace

void CheckForEmptyBody(QWebEnginePage* page, std::function<void(bool)> done) {
  page->runJavaScript(QString::fromLatin1(kBodyIsEmpty),
                      QWebEngineScript::ApplicationWorld,
                      [done = std::move(done)](const QVariant& value) {
                        done(value.toBool());
                      });
}

}  // namespace backend_qt
