#ifndef TESTS_PAGE_PROGRAMS_PROGRAM_PAGE_H_
#define TESTS_PAGE_PROGRAMS_PROGRAM_PAGE_H_

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWebEnginePage>

#include <ostream>

namespace ravelune_test {

// A bare page of the engine's, with no view, that keeps what its frames
// write to the console.
class ProgramPage : public QWebEnginePage {
 public:
  ProgramPage();

  // Shows |html| and waits until it has loaded.
  void Show(const QString& html);

  // |source|'s value, run in the runtime's own world of the main frame.
  QVariant RunOwn(const QString& source);
  // The same in the page's own world.
  QVariant RunPage(const QString& source);

  // Waits until the console holds |count| messages; false if it never
  // does.
  bool WaitForMessages(int count);

  // Waits until |source| has |value| in the page's own world; false if it
  // never does.
  bool WaitForPage(const QString& source, const QVariant& value);

  const QStringList& messages() const { return messages_; }

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line,
                                const QString& source) override;

 private:
  QStringList messages_;
};

}  // namespace ravelune_test

// Texts as text in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

#endif  // TESTS_PAGE_PROGRAMS_PROGRAM_PAGE_H_
