#include "cef/core/error_names.h"

namespace cef_core {

namespace {

struct NamedError {
  int code;
  const char* name;
};

// Views that learn only an error's name (an engine's error document shows
// no number) find its number here, and those that learn only its number
// find its name.
constexpr NamedError kErrors[] = {
    {ERR_NONE, "OK"},
#define NET_ERROR(name, number) {ERR_##name, "ERR_" #name},
#include "include/internal/cef_net_error_list.h"
#undef NET_ERROR
};

}  // namespace

std::string ErrorShortName(int code, const std::string& engine_text) {
  // The engine names errors "net::ERR_..."; the API's text is the bare
  // name.
  static const std::string kEnginePrefix = "net::";
  if (engine_text.rfind(kEnginePrefix, 0) == 0)
    return engine_text.substr(kEnginePrefix.size());
  if (!engine_text.empty())
    return engine_text;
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
