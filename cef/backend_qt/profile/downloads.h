#ifndef CEF_BACKEND_QT_PROFILE_DOWNLOADS_H_
#define CEF_BACKEND_QT_PROFILE_DOWNLOADS_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <map>

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWidget;

namespace backend_qt {

class DownloadLimiter;

// Every download a page starts goes to the file its user chooses in a save
// dialog over the page's window. Where the engine lets the answer wait
// (6.10 on), it writes nothing until the user has chosen, and then into a
// hidden file beside the chosen one; older engines take the answer only
// while they announce the download, so it is written into a private folder
// of the runtime's meanwhile. The file takes the chosen name whole once
// both are done. A page's downloads after its first wait for the user's
// answer unless the user has used the page since (DownloadLimiter). A
// download that is refused, cancelled or fails leaves nothing behind, and
// one that fails says so on the window.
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

  // Removes what every download wrote, at once and without the engine, for
  // a run that ends without its window system.
  void RemoveScratches() const;

 private:
  struct Download {
    QPointer<QWebEngineDownloadRequest> request;
    QPointer<QWidget> window;
    // The name the save dialog offers.
    QString offered_name;
    // The file the engine writes into; empty until it has been told.
    QString scratch;
    // Empty until the user has chosen.
    QString chosen;
    bool written = false;
    // Why it could not be written, once known.
    QString failure;
    std::chrono::steady_clock::time_point last_data;
    // Cancelled for want of data rather than by the user.
    bool given_up = false;
  };

  void OnRequested(QWebEngineDownloadRequest* request);
  // The page's question about several downloads was answered for |id|.
  void OnLimiterAnswered(int id, bool allowed);
  // Opens the save dialog for |id|.
  void AskWhere(int id);
  void OnChosen(int id, const QString& path);
  // Tells the engine to write |download| into a new scratch file. Answers
  // why it could not, or an empty string.
  QString StartWriting(Download& download);
  void OnStateChanged(int id);
  // Moves the written file to the chosen path, or says why it could not.
  void Finish(int id);
  // Stops the download and removes what it wrote.
  void Discard(int id);
  // Tells the user on the window why |id| could not be saved, and discards
  // it.
  void Fail(int id, const QString& reason);

  QWebEngineProfile* const profile_;
  // Owned by this.
  DownloadLimiter* const limiter_;
  std::map<int, Download> downloads_;
  int next_id_ = 0;
  // Every scratch file made, removed again at the end in case the engine
  // wrote there after it was cancelled.
  QStringList scratches_;
  // Failure messages still open.
  int open_messages_ = 0;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_DOWNLOADS_H_
