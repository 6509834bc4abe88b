/*
 * Builds the error page by plain concatenation, passing the address and the error text through the
 * escaper before they join the markup.
 */
#include "handler/load_error_page.h"

std::string EscapeForHtml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Each input character is looked at once, so the '&' of an inserted reference is not escaped
    // again: "a<b" becomes "a&lt;b".
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string BuildLoadErrorPage(const std::string& failed_url,
                               const std::string& error_text,
                               int32_t error_code) {
  std::string page = "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
  page += EscapeForHtml(failed_url);
  page += " with error ";
  page += EscapeForHtml(error_text);
  page += " (";
  // Only digits and perhaps a minus sign, so no escaping is needed.
  page += std::to_string(error_code);
  page += ").</h2></body></html>";
  return page;
}
