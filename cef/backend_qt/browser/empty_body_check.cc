#include "cef/backend_qt/browser/empty_body_check.h"

#include <QVariant>

#include "cef/backend_qt/base/engine_url.h"
#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/script_literal.h"

namespace backend_qt {

namespace {

// The document's own navigation entry counts the bytes of its body; where
// the engine shows its own error document in place of an empty answer, the
// body was empty too.
constexpr char kBodyIsEmpty[] =
    "(() => { if (location.href === %1) return true;"
    " const entry = performance.getEntriesByType('navigation')[0];"
    " return !!entry && entry.encodedBodySize === 0; })()";

}  // namespace

void CheckForEmptyBody(QWebEnginePage* page, std::function<void(bool)> done) {
  RunInOwnWorld(page,
                QString::fromLatin1(kBodyIsEmpty)
                    .arg(ScriptLiteral(QLatin1String(kEngineErrorAddress))),
                [done = std::move(done)](const QVariant& value) {
                  done(value.toBool());
                });
}

}  // namespace backend_qt
