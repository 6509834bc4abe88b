/*
 * Decides whether a page's download may start, waits or is refused, from a status kept per page
 * from its first download on. Check spends the one free download and queues later ones; the first
 * queued raises the question, whose outcome Answer stores and passes to the whole queue. Meanwhile
 * an event filter on the application turns user input on a page's view into a new free download.
 */
#include "cef/backend_qt/profile/download_limiter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <utility>

#include "cef/backend_qt/base/user_activation.h"
#include "cef/backend_qt/page/download_dialogs.h"

namespace backend_qt {

namespace {

// At most this many downloads of a page wait for its question; further
// ones are refused at once, so a page cannot pile up requests while the
// user has not answered.
constexpr size_t kMaxWaiting = 16;

// The page whose view, in the same window, |widget| is or is part of.
QWebEnginePage* PageOf(QWidget* widget) {
  // The climb ends at the first window, so input in a dialog opened over the page does not count
  // as using it.
  for (QWidget* w = widget; w;
       w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (auto* view = qobject_cast<QWebEngineView*>(w))
      return view->page();
  }
  return nullptr;
}

}  // namespace

DownloadLimiter::DownloadLimiter(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

DownloadLimiter::Verdict DownloadLimiter::Check(
    QWebEnginePage* page,
    QWidget* window,
    std::function<void(bool allowed)> answer) {
  if (!page)
    return Verdict::kAllowed;
  auto [found, added] = pages_.try_emplace(page);
  if (added) {
    // The page is already being destroyed here, so its pointer serves only as a key. Without the
    // erase, a new page at the same address would inherit the old status.
    connect(page, &QObject::destroyed, this, [this, page] {
      Answer(page, Status::kBlocked, false);
      pages_.erase(page);
    });
  }
  PageState& state = found->second;
  switch (state.status) {
    case Status::kAllowOne:
      state.status = Status::kAsk;
      return Verdict::kAllowed;
    case Status::kAllowAll:
      return Verdict::kAllowed;
    case Status::kBlocked:
      return Verdict::kRefused;
    case Status::kAsk:
      break;
  }
  if (state.waiting.size() >= kMaxWaiting)
    return Verdict::kRefused;
  state.waiting.push_back(std::move(answer));
  // Only the first to wait raises the question; the 2nd to 16th share its answer.
  if (state.waiting.size() == 1)
    Ask(page, window);
  return Verdict::kWaiting;
}

bool DownloadLimiter::eventFilter(QObject* watched, QEvent* event) {
  if (IsUserActivation(*event) && watched->isWidgetType()) {
    if (QWebEnginePage* page = PageOf(static_cast<QWidget*>(watched)))
      OnUsed(page);
  }
  return QObject::eventFilter(watched, event);
}

void DownloadLimiter::OnUsed(QWebEnginePage* page) {
  auto found = pages_.find(page);
  // A page without an entry needs none: its first Check starts at kAllowOne anyway.
  if (found == pages_.end())
    return;
  PageState& state = found->second;
  // The user's own answer holds; a question up waits for it.
  if (state.status == Status::kAsk && state.waiting.empty())
    state.status = Status::kAllowOne;
}

void DownloadLimiter::Ask(QWebEnginePage* page, QWidget* window) {
  QPointer<DownloadLimiter> self(this);
  QPointer<QWebEnginePage> asker(page);
  AskForMultipleDownloads(window, page->url(),
                          [self, asker](MultipleDownloads answer) {
                            if (!self || !asker)
                              return;
                            switch (answer) {
                              case MultipleDownloads::kAllow:
                                self->Answer(asker, Status::kAllowAll, true);
                                return;
                              case MultipleDownloads::kBlock:
                                self->Answer(asker, Status::kBlocked, false);
                                return;
                              // With kAsk kept and the queue emptied, the next download raises a
                              // new question, unless user input comes first and earns a free one.
                              case MultipleDownloads::kDismissed:
                                self->Answer(asker, Status::kAsk, false);
                                return;
                            }
                          });
}

void DownloadLimiter::Answer(QWebEnginePage* page,
                             Status status,
                             bool allowed) {
  auto found = pages_.find(page);
  if (found == pages_.end())
    return;
  // Taken out of the entry, and the status set, before a callback runs: one that leads back to
  // Check or to the page's end could otherwise change the vector during the loop.
  std::vector<std::function<void(bool)>> waiting =
      std::move(found->second.waiting);
  found->second.waiting.clear();
  found->second.status = status;
  for (auto& answer : waiting)
    answer(allowed);
}

}  // namespace backend_qt
