#include "error_names.h"

namespace cef_core {

namespace {

struct NamedError {
  int code;
  const char* name;
};

// Chromium's numbers for the errors a load may end with. Views that learn
// only an error's name (an engine's error document shows no number) find
// its number here.
constexpr NamedError kErrors[] = {
    {ERR_NONE, "OK"},
    {ERR_FAILED, "ERR_FAILED"},
    {ERR_ABORTED, "ERR_ABORTED"},
    {ERR_INVALID_ARGUMENT, "ERR_INVALID_ARGUMENT"},
    {ERR_INVALID_HANDLE, "ERR_INVALID_HANDLE"},
    {ERR_FILE_NOT_FOUND, "ERR_FILE_NOT_FOUND"},
    {ERR_TIMED_OUT, "ERR_TIMED_OUT"},
    {ERR_FILE_TOO_BIG, "ERR_FILE_TOO_BIG"},
    {-9, "ERR_UNEXPECTED"},
    {ERR_ACCESS_DENIED, "ERR_ACCESS_DENIED"},
    {-11, "ERR_NOT_IMPLEMENTED"},
    {-12, "ERR_INSUFFICIENT_RESOURCES"},
    {-13, "ERR_OUT_OF_MEMORY"},
    {-20, "ERR_BLOCKED_BY_CLIENT"},
    {-21, "ERR_NETWORK_CHANGED"},
    {-22, "ERR_BLOCKED_BY_ADMINISTRATOR"},
    {-27, "ERR_BLOCKED_BY_RESPONSE"},
    {-29, "ERR_CLEARTEXT_NOT_PERMITTED"},
    {-30, "ERR_BLOCKED_BY_CSP"},
    {ERR_CONNECTION_CLOSED, "ERR_CONNECTION_CLOSED"},
    {ERR_CONNECTION_RESET, "ERR_CONNECTION_RESET"},
    {ERR_CONNECTION_REFUSED, "ERR_CONNECTION_REFUSED"},
    {-103, "ERR_CONNECTION_ABORTED"},
    {-104, "ERR_CONNECTION_FAILED"},
    {ERR_NAME_NOT_RESOLVED, "ERR_NAME_NOT_RESOLVED"},
    {ERR_INTERNET_DISCONNECTED, "ERR_INTERNET_DISCONNECTED"},
    {-107, "ERR_SSL_PROTOCOL_ERROR"},
    {-108, "ERR_ADDRESS_INVALID"},
    {-109, "ERR_ADDRESS_UNREACHABLE"},
    {-118, "ERR_CONNECTION_TIMED_OUT"},
    {-137, "ERR_NAME_RESOLUTION_FAILED"},
    {-138, "ERR_NETWORK_ACCESS_DENIED"},
    {-200, "ERR_CERT_COMMON_NAME_INVALID"},
    {-201, "ERR_CERT_DATE_INVALID"},
    {-202, "ERR_CERT_AUTHORITY_INVALID"},
    {ERR_INVALID_URL, "ERR_INVALID_URL"},
    {ERR_DISALLOWED_URL_SCHEME, "ERR_DISALLOWED_URL_SCHEME"},
    {ERR_UNKNOWN_URL_SCHEME, "ERR_UNKNOWN_URL_SCHEME"},
    {-303, "ERR_INVALID_REDIRECT"},
    {-310, "ERR_TOO_MANY_REDIRECTS"},
    {-311, "ERR_UNSAFE_REDIRECT"},
    {ERR_UNSAFE_PORT, "ERR_UNSAFE_PORT"},
    {-320, "ERR_INVALID_RESPONSE"},
    {-324, "ERR_EMPTY_RESPONSE"},
    {-355, "ERR_INCOMPLETE_CHUNKED_ENCODING"},
    {ERR_HTTP_RESPONSE_CODE_FAILURE, "ERR_HTTP_RESPONSE_CODE_FAILURE"},
};

}  // namespace

std::string ErrorShortName(int code) {
  for (const NamedError& error : kErrors) {
    if (error.code == code)
      return error.name;
  }
  return "ERR_<unknown>";
}

cef_errorcode_t ErrorCodeForName(const std::string& name) {
  for (const NamedError& error : kErrors) {
    if (name == error.name)
      return static_cast<cef_errorcode_t>(error.code);
  }
  return ERR_FAILED;
}

}  // namespace cef_core
