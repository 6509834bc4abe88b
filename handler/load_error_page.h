#ifndef HANDLER_LOAD_ERROR_PAGE_H_
#define HANDLER_LOAD_ERROR_PAGE_H_

#include <cstdint>
#include <string>

// Replaces the five characters that can act as markup with character
// references; everything else, non-ASCII included, is copied unchanged.
std::string EscapeForHtml(const std::string& text);

// The one-sentence page shown in place of a frame whose load failed. Both
// texts are UTF-8 and are escaped here.
std::string BuildLoadErrorPage(const std::string& failed_url,
                               const std::string& error_text,
                               int32_t error_code);

#endif  // HANDLER_LOAD_ERROR_PAGE_H_
