#include "cef/backend_qt/browser/title_reports.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

#include <optional>

#include "cef/backend_qt/base/engine_url.h"
#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/script_literal.h"
#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/reported_title.h"

namespace backend_qt {

TitleReports::TitleReports(QWebEnginePage* page,
                           cef_core::BrowserEvents& events,
                           int browser_id,
                           QObject* parent)
    : QObject(parent), page_(page), events_(events), browser_id_(browser_id) {
  connect(page_, &QWebEnginePage::titleChanged, this,
          &TitleReports::OnTitleChanged);
}

void TitleReports::OnTitleChanged(const QString& title) {
  MarkBrowserMoment(browser_id_, "title changed");
  if (const std::optional<QString> known = ReportedTitle(page_->url(), title)) {
    Deliver(*known);
    return;
  }
  // A document with a title element has a title, even an empty one; one
  // without has none to report. The engine's own error document, shown
  // until the client's page replaces it, is no page of the client's.
  QPointer<TitleReports> self(this);
  RunInOwnWorld(
      page_,
      QStringLiteral("location.href !== %1 &&"
                     " document.querySelector('title') ? document.title"
                     " : null")
          .arg(ScriptLiteral(QLatin1String(kEngineErrorAddress))),
      [self](const QVariant& value) {
        if (self && !value.isNull())
          self->Deliver(value.toString());
      });
}

void TitleReports::Deliver(const QString& title) {
  events_.TitleChanged(ToCef(title));
}

}  // namespace backend_qt
