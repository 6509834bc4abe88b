// Fuzzes the load-error page builder with any address, error text and code:
// whatever the input, the page keeps its fixed frame, has exactly one
// heading, and no input character can open or close markup.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "handler/load_error_page.h"

namespace {

constexpr char kOpening[] =
    "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
constexpr char kClosing[] = ").</h2></body></html>";

constexpr const char* kReferences[][2] = {
    {"&amp;", "&"},   {"&lt;", "<"},  {"&gt;", ">"},
    {"&quot;", "\""}, {"&#39;", "'"},
};

void Check(bool condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "load error page property broken: %s\n", what);
    abort();
  }
}

size_t CountOf(const std::string& haystack, const std::string& needle) {
  size_t count = 0;
  for (size_t pos = haystack.find(needle); pos != std::string::npos;
       pos = haystack.find(needle, pos + 1)) {
    ++count;
  }
  return count;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Undoes the five references; fails on a raw markup character or on an
// ampersand that starts none of them.
bool Unescape(const std::string& body, std::string* out) {
  for (size_t i = 0; i < body.size();) {
    const char c = body[i];
    if (c == '<' || c == '>' || c == '"' || c == '\'')
      return false;
    if (c != '&') {
      out->push_back(c);
      ++i;
      continue;
    }
    bool matched = false;
    for (const auto& reference : kReferences) {
      const size_t length = strlen(reference[0]);
      if (body.compare(i, length, reference[0]) == 0) {
        *out += reference[1];
        i += length;
        matched = true;
        break;
      }
    }
    if (!matched)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const int32_t code = provider.ConsumeIntegral<int32_t>();
  const std::string url = provider.ConsumeRandomLengthString();
  const std::string text = provider.ConsumeRemainingBytesAsString();

  const std::string page = BuildLoadErrorPage(url, text, code);

  Check(page.rfind(kOpening, 0) == 0, "fixed opening missing");
  Check(EndsWith(page, kClosing), "fixed closing missing");
  Check(page.size() >= strlen(kOpening) + strlen(kClosing), "page too short");
  Check(CountOf(page, "<h2>") == 1, "not exactly one <h2>");
  Check(CountOf(page, "</h2>") == 1, "not exactly one </h2>");

  const std::string body = page.substr(
      strlen(kOpening), page.size() - strlen(kOpening) - strlen(kClosing));
  std::string unescaped;
  Check(Unescape(body, &unescaped), "raw markup character between the frame");
  // Escaping loses nothing: the sentence reads back as the input.
  Check(unescaped == url + " with error " + text + " (" + std::to_string(code),
        "escaped text does not read back as the input");

  for (const std::string& piece : {url, text}) {
    std::string escaped = EscapeForHtml(piece);
    std::string back;
    Check(Unescape(escaped, &back) && back == piece,
          "EscapeForHtml is not reversible");
  }
  return 0;
}
