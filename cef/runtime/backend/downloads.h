#ifndef CEF_RUNTIME_BACKEND_DOWNLOADS_H_
#define CEF_RUNTIME_BACKEND_DOWNLOADS_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <map>

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWidget;

namespace cef_runtime {

// Every download a page starts goes to the file its user chooses in a save
// dialog over the page's window. The engine answers for a download only
// while it announces it, before the user can have chosen, so it writes
// each into a private folder of the runtime's meanwhile; the file then
// takes the chosen name whole once both are done. A download that is
// cancelled or fails leaves nothing behind, and one that fails says so
// on the window.
class Downloads : public QObject {
 public:
  // Lives as long as |profile|, whose child it becomes.
  explicit Downloads(QWebEngineProfile* profile);
  // Gives up what is still under way and removes what it wrote.
  ~Downloads() override;

  // Whether the run must go on for a download: one the user chose is still
  // being written and data still comes, or a dialog or message about one is
  // open. A chosen download that has had no data for a while is given up
  // here, and the user is told.
  bool HoldsEndOfRun();

 private:
  struct Download {
    QPointer<QWebEngineDownloadRequest> request;
    // The runtime's private folder the engine writes into.
    QString folder;
    QPointer<QWidget> window;
    // Empty until the user has chosen.
    QString chosen;
    bool written = false;
    // Why the engine could not write it, once it has said.
    QString failure;
    std::chrono::steady_clock::time_point last_data;
    // Cancelled for want of data rather than by the user.
    bool given_up = false;
  };

  void OnRequested(QWebEngineDownloadRequest* request);
  void OnChosen(int id, const QString& path);
  void OnStateChanged(int id);
  // Moves the written file to the chosen path, or says why it could not.
  void Finish(int id);
  // Stops the download and removes what it wrote.
  void Discard(int id);
  void TellFailed(const Download& download, const QString& reason);

  std::map<int, Download> downloads_;
  int next_id_ = 0;
  // Every private folder made, removed again at the end in case the engine
  // made a file there after it was cancelled.
  QStringList folders_;
  // Failure messages still open.
  int open_messages_ = 0;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BACKEND_DOWNLOADS_H_
