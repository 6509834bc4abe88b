#ifndef CEF_CORE_CLIENT_SIDE_H_
#define CEF_CORE_CLIENT_SIDE_H_

#include <utility>

#include "include/cef_client.h"

namespace cef_core {

// The client's side of one browser: the application's client, held from
// the browser's creation until the browser has ended, and the handlers the
// core asks it through. Once let go, it has no handler to ask.
class ClientSide {
 public:
  explicit ClientSide(CefRefPtr<CefClient> client)
      : client_(std::move(client)) {}
  ClientSide(const ClientSide&) = delete;
  ClientSide& operator=(const ClientSide&) = delete;

  const CefRefPtr<CefClient>& client() const { return client_; }

  // The handler |getter| answers; null once the client is let go.
  template <class Handler>
  CefRefPtr<Handler> HandlerOf(
      CefRefPtr<Handler> (CefClient::*getter)()) const {
    return client_ ? (client_.get()->*getter)() : nullptr;
  }
  CefRefPtr<CefLifeSpanHandler> LifeSpanHandler() const {
    return HandlerOf(&CefClient::GetLifeSpanHandler);
  }

  // Lets the client go: what it holds may outlive the runtime no longer.
  void Release() { client_ = nullptr; }

 private:
  CefRefPtr<CefClient> client_;
};

}  // namespace cef_core

#endif  // CEF_CORE_CLIENT_SIDE_H_
