// The engine alone: a Qt WebEngine window on a page, its caption the
// page's title, pop-ups in windows of their own, with every default of
// Qt's. The bench puts the shell beside it to tell what the engine costs
// from what the shell adds.

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

namespace {

class View : public QWebEngineView {
 public:
  View() {
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QWebEngineView::titleChanged, this,
            &QWidget::setWindowTitle);
    resize(1024, 768);
  }

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override {
    auto* popup = new View();
    popup->resize(320, 240);
    popup->show();
    return popup;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2)
    return 2;
  auto* view = new View();
  view->show();
  view->load(QUrl(QString::fromLocal8Bit(argv[1])));
  return application.exec();
}
