#include "app/address_note.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// The schemes a window shows pages of; any other gets a blank window.
constexpr const char* kOpenedSchemes[] = {
    "about", "blob", "chrome", "data", "devtools",
    "file",  "http", "https",  "qrc",  "view-source"};

// The scheme |url| starts with, in lower case, as addresses spell one (a
// letter, then letters, digits, "+", "-" or ".", up to a colon); empty
// when it starts with none and so names a file.
std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return std::string();
  }
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      return std::string();
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

}  // namespace

std::string AddressNote(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty() ||
      std::find(std::begin(kOpenedSchemes), std::end(kOpenedSchemes), scheme) !=
          std::end(kOpenedSchemes)) {
    return std::string();
  }
  return "ravelune: not opened: " + url + "; the shell opens no " + scheme +
         ": addresses, and a file of that name is --url=./" + url + "\n";
}
