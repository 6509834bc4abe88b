// Each page program, run in a bare page of the engine's, in the runtime's
// own world, aimed at that page by its arguments (the page stands for the
// engine's error document where a program looks for one).

#include <QJsonObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/page_program.h"
#include "cef/backend_qt/base/script_literal.h"
#include "cef/backend_qt/page/frame_reports.h"
#include "page_programs.h"
#include "tests/page_programs/program_page.h"

namespace ravelune_test {
namespace {

using backend_qt::ProgramCall;

// The window property in which the page programs keep a frame's state. The tests meet it absent,
// true once a failure has been answered, and 'shown' once a document has been written.
constexpr char kMark[] = "__testMark";

class PageProgramsTest : public ::testing::Test {
 protected:
  // The address is read back from the page instead of being spelled out, because the programs are
  // to match it against the page's own location. A load or script that timed out leaves it empty,
  // and the assertion then ends the test before a program runs with a meaningless address.
  void SetUp() override {
    page_.Show(QStringLiteral("<title>t</title><p id=text>Page text</p>"));
    address_ = page_.RunOwn(QStringLiteral("location.href")).toString();
    ASSERT_FALSE(address_.isEmpty());
  }

  // The arguments that make the page the error document, or another
  // address's where |here| is false.
  QJsonObject Arguments(bool here = true) const {
    return QJsonObject{
        {QStringLiteral("errorAddress"),
         here ? address_ : QStringLiteral("chrome-error://elsewhere/")},
        {QStringLiteral("mark"), QLatin1String(kMark)}};
  }

  // An absent mark comes back as the text 'unset'. A run that timed out returns an invalid
  // QVariant instead, so the two cannot be confused.
  QVariant Mark() {
    return page_.RunOwn(QStringLiteral("window.%1 === undefined ? 'unset' :"
                                       " window.%1")
                            .arg(QLatin1String(kMark)));
  }

  // Reads the computed style of the root element, so it does not matter by which style rule a
  // program hid the document.
  QString Visibility() {
    return page_
        .RunOwn(QStringLiteral(
            "getComputedStyle(document.documentElement).visibility"))
        .toString();
  }

  ProgramPage page_;
  QString address_;
};

TEST_F(PageProgramsTest, OwnWorldIsNotThePagesWorld) {
  // Each world sets a global that the other then looks for. The names differ, so a leak in one
  // direction cannot hide a leak in the other.
  page_.RunPage(QStringLiteral("window.pageValue = 1; 0"));
  page_.RunOwn(QStringLiteral("window.ownValue = 2; 0"));
  EXPECT_EQ(page_.RunOwn(QStringLiteral("typeof window.pageValue")),
            QStringLiteral("undefined"));
  EXPECT_EQ(page_.RunPage(QStringLiteral("typeof window.ownValue")),
            QStringLiteral("undefined"));
  // The document is the same in both.
  EXPECT_EQ(page_.RunOwn(QStringLiteral("document.title")),
            QStringLiteral("t"));
}

TEST_F(PageProgramsTest, HideHidesOnlyAnUnmarkedErrorDocument) {
  // The arguments name another address, so this page is not the error document and has to stay
  // visible.
  page_.RunOwn(ProgramCall(backend_qt::kHideErrorDocument, Arguments(false)));
  EXPECT_EQ(Visibility(), QStringLiteral("visible"));

  // A mark set by hand stands for a frame that already shows its replacement. The address matches
  // now, so the mark alone must keep the program from hiding the page.
  page_.RunOwn(QStringLiteral("window.%1 = 'shown'; 0").arg(kMark));
  page_.RunOwn(ProgramCall(backend_qt::kHideErrorDocument, Arguments()));
  EXPECT_EQ(Visibility(), QStringLiteral("visible"));

  // The case that does hide comes last, because nothing in this test would make the document
  // visible again.
  page_.RunOwn(QStringLiteral("delete window.%1; 0").arg(kMark));
  page_.RunOwn(ProgramCall(backend_qt::kHideErrorDocument, Arguments()));
  EXPECT_EQ(Visibility(), QStringLiteral("hidden"));
}

TEST_F(PageProgramsTest, ErrorNameIsAnsweredOnceAndMarksTheFrame) {
  // Gives the page the element the error name is read from. It is added in the page's world but
  // found from the own world, since both share one document.
  page_.RunPage(QStringLiteral(
      "document.body.insertAdjacentHTML('beforeend',"
      " '<div class=error-code>ERR_NAME_NOT_RESOLVED</div>'); 0"));
  const QString inspect =
      ProgramCall(backend_qt::kFailedFrameErrorQt68, Arguments());
  // The wrong address is tried first. It must neither answer nor leave a mark, or the matching
  // call below would already find the frame dealt with.
  EXPECT_TRUE(page_
                  .RunOwn(ProgramCall(backend_qt::kFailedFrameErrorQt68,
                                      Arguments(false)))
                  .isNull());
  EXPECT_EQ(Mark(), QStringLiteral("unset"));
  // The first matching call answers and sets the mark to true. The second finds the mark and
  // returns null, so asking repeatedly yields one failure, not several.
  EXPECT_EQ(page_.RunOwn(inspect), QStringLiteral("ERR_NAME_NOT_RESOLVED"));
  EXPECT_EQ(Mark(), true);
  EXPECT_TRUE(page_.RunOwn(inspect).isNull());
  EXPECT_EQ(Mark(), true);
}

TEST_F(PageProgramsTest, ShowWritesTheDocumentOnceIntoAReportedFrameOnly) {
  // Quotes, backslashes, line separators and non-ASCII pass as they are.
  const QString html =
      QStringLiteral("<p id=text>\"Shown\" \\ \u00e9\u2028'</p>");
  QJsonObject arguments = Arguments();
  arguments.insert(QStringLiteral("html"), html);
  const QString show = ProgramCall(backend_qt::kShowFrameDocument, arguments);
  const QString text = QStringLiteral(
      "document.getElementById('text')"
      ".textContent");

  // The frame has no mark yet, so no failure was reported for it and its text has to survive.
  page_.RunOwn(show);
  EXPECT_EQ(page_.RunOwn(text), QStringLiteral("Page text"));

  // Builds by hand the state a reported failure leaves, hidden and marked true. Showing then has
  // to write the document, make it visible and move the mark on to 'shown'.
  page_.RunOwn(ProgramCall(backend_qt::kHideErrorDocument, Arguments()));
  page_.RunOwn(QStringLiteral("window.%1 = true; 0").arg(kMark));
  page_.RunOwn(show);
  EXPECT_EQ(page_.RunOwn(text), QStringLiteral("\"Shown\" \\ \u00e9\u2028'"));
  EXPECT_EQ(Mark(), QStringLiteral("shown"));
  EXPECT_EQ(Visibility(), QStringLiteral("visible"));

  // Both documents use the id "text", so the same query would read "2" if this second one were
  // written. The mark 'shown' has to prevent that.
  arguments.insert(QStringLiteral("html"), QStringLiteral("<p id=text>2</p>"));
  page_.RunOwn(ProgramCall(backend_qt::kShowFrameDocument, arguments));
  EXPECT_EQ(page_.RunOwn(text), QStringLiteral("\"Shown\" \\ \u00e9\u2028'"));
}

// Engines before 6.8: a failed sub-frame reports itself under the secret,
// the top frame says which frame posted, and the page reaches the frame
// through the top frame.
TEST_F(PageProgramsTest, FailedFrameReportsItsAddressOnceAndTakesItsPage) {
  const QString secret = QStringLiteral("0123456789abcdef0123456789abcdef");
  // The sub-frame imitates an error document. Its script has the type text/plain, so the engine
  // does not run it and the data merely sits there as text for the program to read.
  page_.RunPage(QStringLiteral(
      "const frame = document.createElement('iframe');"
      " frame.srcdoc = '<p id=text>Error</p><script type=text/plain>"
      "const pageData = {\"errorCode\":\"ERR_CONNECTION_REFUSED\","
      "\"summary\":{\"failedUrl\":\"http://127.0.0.1:9/x?a=<b>\"}};"
      "loadTimeData.data = pageData;<\\/script>';"
      " document.body.append(frame); 0"));
  const QString in_frame = QStringLiteral(
      "new Promise(done => frames[0].document.readyState === 'complete' ?"
      " done() : frames[0].onload = done)");
  page_.RunPage(in_frame);

  // A document made from srcdoc has about:srcdoc as its location, so that is the error address
  // here, not address_.
  QJsonObject arguments{
      {QStringLiteral("secret"), secret},
      {QStringLiteral("errorAddress"), QStringLiteral("about:srcdoc")},
      {QStringLiteral("mark"), QLatin1String(kMark)}};
  // The top frame's part is started before the sub-frame's, so that it is in place when the
  // sub-frame posts.
  arguments.insert(QStringLiteral("role"), QStringLiteral("top"));
  page_.RunOwn(ProgramCall(backend_qt::kFrameReportsQt64, arguments));
  arguments.insert(QStringLiteral("role"), QStringLiteral("frame"));
  // The sub-frame's program is evaluated from the top frame, which can reach it because a srcdoc
  // frame shares its parent's origin. The program travels as a string inside another script, hence
  // the ScriptLiteral around it.
  const QString report =
      QStringLiteral("frames[0].eval(%1); 0")
          .arg(backend_qt::ScriptLiteral(
              ProgramCall(backend_qt::kFrameReportsQt64, arguments,
                          {{"showDocument", backend_qt::kShowFrameDocument}})));
  page_.RunOwn(report);
  ASSERT_TRUE(page_.WaitForMessages(2))
      << page_.messages().join('\n').toStdString();

  // Both messages have to be recognised under the secret. The failure is looked at only after both
  // were taken, so the test does not depend on which one completes it.
  backend_qt::FrameReports reports(secret);
  std::optional<backend_qt::ReportedFailure> failure;
  for (const QString& message : page_.messages())
    ASSERT_TRUE(reports.Take(message, &failure)) << message.toStdString();
  ASSERT_TRUE(failure);
  // The address arrives in encoded form: the <b> in the page's data has become %3Cb%3E.
  EXPECT_EQ(failure->url, QStringLiteral("http://127.0.0.1:9/x?a=%3Cb%3E"));
  EXPECT_EQ(failure->error_name, QStringLiteral("ERR_CONNECTION_REFUSED"));

  // Run again in the same document, it reports nothing.
  page_.RunOwn(report + QStringLiteral("; console.log('again'); 0"));
  // The logged line serves as an end marker. Two messages were there before, so if it is the third
  // and last, the second run added none ahead of it.
  ASSERT_TRUE(page_.WaitForMessages(3));
  EXPECT_EQ(page_.messages().last(), QStringLiteral("again"));

  // The token and key from the report are what direct the document to the frame that failed. This
  // call runs in the top frame, not in the sub-frame.
  page_.RunOwn(
      ProgramCall(backend_qt::kFrameReportsQt64,
                  QJsonObject{{QStringLiteral("role"), QStringLiteral("show")},
                              {QStringLiteral("token"), failure->token},
                              {QStringLiteral("key"), failure->key},
                              {QStringLiteral("html"),
                               QStringLiteral("<p id=text>Client page</p>")}}));
  const QString frame_text =
      QStringLiteral("frames[0].document.getElementById('text').textContent");
  // The document is passed on between frames and may arrive after the call above has returned, so
  // the text is polled.
  EXPECT_TRUE(page_.WaitForPage(frame_text, QStringLiteral("Client page")))
      << page_.RunPage(frame_text).toString().toStdString();
}

}  // namespace
}  // namespace ravelune_test
