#ifndef CEF_BACKEND_QT_PROFILE_DOWNLOAD_ANSWER_WAIT_H_
#define CEF_BACKEND_QT_PROFILE_DOWNLOAD_ANSWER_WAIT_H_

namespace backend_qt {

// Whether the running engine lets a download's answer wait past its
// announcement, so that nothing is written before the user has chosen.
// Measured with a request left pending in the slot and answered 800 ms
// later: Qt WebEngine 6.10.2 keeps it and then writes it; 6.4.2 and 6.8.2
// cancel and delete it when the slot returns. Asked of the running engine,
// not of the headers: Debian 13's backported 6.10 ships headers that say
// 6.8. The other way, writing into a private folder before the user has
// chosen, is needed on Qt WebEngine 6.4 and 6.8; it can go, and this with
// it, once no engine older than 6.10 is supported.
bool DownloadAnswerCanWait();

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_DOWNLOAD_ANSWER_WAIT_H_
