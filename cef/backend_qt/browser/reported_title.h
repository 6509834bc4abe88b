#ifndef CEF_BACKEND_QT_BROWSER_REPORTED_TITLE_H_
#define CEF_BACKEND_QT_BROWSER_REPORTED_TITLE_H_

#include <QString>

#include <optional>

class QUrl;

namespace backend_qt {

// The title Chromium would report for the document at |url|, of which the
// engine reported |title|; none where only the document can tell whether
// it has a title of its own. The engine reports its address text in place
// of a missing or empty title, so a title that is part of the address may
// be either.
std::optional<QString> ReportedTitle(const QUrl& url, const QString& title);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_REPORTED_TITLE_H_
