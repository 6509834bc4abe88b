#ifndef APP_ADDRESS_NOTE_H_
#define APP_ADDRESS_NOTE_H_

#include <string>

// The one line that tells a user whose --url value reads as an address of
// a scheme no window opens (a file name with a colon, `a:b.html`), as the
// engine reads addresses, how to name the file instead; empty for any
// other value. Asked once the engine has started.
std::string AddressNote(const std::string& url);

#endif  // APP_ADDRESS_NOTE_H_
