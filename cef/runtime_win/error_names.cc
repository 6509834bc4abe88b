/*
 * Turns an error code into fixed text with one stateless switch, which gives the load-failure
 * report its readable name. The code arrives as a plain int, so values outside the declared
 * constants are valid input.
 */
#include "error_names.h"

#include "cef_base.h"

namespace cef_runtime_win {

std::string ErrorShortName(int code) {
  switch (code) {
    // The one listed code whose text is not its constant's own name.
    case ERR_NONE:
      return "OK";
    case ERR_FAILED:
      return "ERR_FAILED";
    case ERR_ABORTED:
      return "ERR_ABORTED";
    case ERR_INVALID_ARGUMENT:
      return "ERR_INVALID_ARGUMENT";
    case ERR_INVALID_HANDLE:
      return "ERR_INVALID_HANDLE";
    case ERR_FILE_NOT_FOUND:
      return "ERR_FILE_NOT_FOUND";
    case ERR_TIMED_OUT:
      return "ERR_TIMED_OUT";
    case ERR_FILE_TOO_BIG:
      return "ERR_FILE_TOO_BIG";
    case ERR_ACCESS_DENIED:
      return "ERR_ACCESS_DENIED";
    case ERR_CONNECTION_CLOSED:
      return "ERR_CONNECTION_CLOSED";
    case ERR_CONNECTION_RESET:
      return "ERR_CONNECTION_RESET";
    case ERR_CONNECTION_REFUSED:
      return "ERR_CONNECTION_REFUSED";
    case ERR_NAME_NOT_RESOLVED:
      return "ERR_NAME_NOT_RESOLVED";
    case ERR_INTERNET_DISCONNECTED:
      return "ERR_INTERNET_DISCONNECTED";
    case ERR_INVALID_URL:
      return "ERR_INVALID_URL";
    case ERR_DISALLOWED_URL_SCHEME:
      return "ERR_DISALLOWED_URL_SCHEME";
    case ERR_UNKNOWN_URL_SCHEME:
      return "ERR_UNKNOWN_URL_SCHEME";
    case ERR_UNSAFE_PORT:
      return "ERR_UNSAFE_PORT";
  }
  // Any code without a case above ends here, so the caller gets a non-empty name whatever the
  // number.
  return "ERR_<unknown>";
}

}  // namespace cef_runtime_win
