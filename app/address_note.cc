/*
 * Asks the engine which unopened scheme the address carries and builds a newline-terminated hint
 * unless the answer is empty.
 */
#include "app/address_note.h"

#include "include/cef_url_schemes.h"

std::string AddressNote(const std::string& url) {
  const std::string scheme = CefGetUnopenedScheme(url).ToString();
  if (scheme.empty())
    return std::string();
  return "ravelune: not opened: " + url + "; the shell opens no " + scheme +
         ": addresses, and a file of that name is --url=./" + url + "\n";
}
