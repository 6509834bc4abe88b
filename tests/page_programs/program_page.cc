/*
 * Turns the engine's asynchronous page calls into blocking ones, so that a test can be written as
 * a plain sequence of steps. Loading and running scripts spin a local event loop until the result
 * or a timeout arrives, while the two waits poll and process events in between. Console messages
 * are collected as those events are processed. The main function prepares the environment the
 * engine needs before the application object exists, then runs the tests.
 */
#include "tests/page_programs/program_page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "cef/backend_qt/base/own_world.h"

namespace ravelune_test {

namespace {

// Long enough for a loaded machine; a wait that ends says what it missed.
constexpr int kWaitMs = 20000;

// Passes run a callback that stores the value and ends the loop. If the timer ends it first, the
// result is still an invalid QVariant.
QVariant Await(const std::function<void(backend_qt::ScriptResult)>& run) {
  QEventLoop loop;
  QVariant result;
  run([&loop, &result](const QVariant& value) {
    result = value;
    loop.quit();
  });
  QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}

}  // namespace

ProgramPage::ProgramPage() = default;

void ProgramPage::Show(const QString& html) {
  QEventLoop loop;
  // Connected before setHtml, so the signal cannot be missed.
  const auto connection =
      connect(this, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
  QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
  setHtml(html, QUrl(QStringLiteral("https://program.test/")));
  loop.exec();
  disconnect(connection);
}

QVariant ProgramPage::RunOwn(const QString& source) {
  return Await([this, &source](backend_qt::ScriptResult done) {
    backend_qt::RunInOwnWorld(this, source, std::move(done));
  });
}

QVariant ProgramPage::RunPage(const QString& source) {
  return Await([this, &source](backend_qt::ScriptResult done) {
    runJavaScript(source, QWebEngineScript::MainWorld, done);
  });
}

bool ProgramPage::WaitForMessages(int count) {
  const QDeadlineTimer deadline(kWaitMs);
  // The count covers the page's whole life, as messages are not cleared: after a wait for 2, the
  // next new message is awaited with 3.
  while (messages_.size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return messages_.size() >= count;
}

bool ProgramPage::WaitForPage(const QString& source, const QVariant& value) {
  const QDeadlineTimer deadline(kWaitMs);
  // Each poll may itself block for kWaitMs, so a script that stops answering just before the
  // deadline can stretch the wait to nearly twice that.
  while (RunPage(source) != value) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

void ProgramPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                           const QString& message,
                                           int,
                                           const QString&) {
  messages_.append(message);
}

}  // namespace ravelune_test

int main(int argc, char** argv) {
  // A bare page needs no display, and the tests may run as root, where the
  // engine's sandbox cannot start.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Qt reads this attribute when the application object is constructed, so it has to be set first.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
