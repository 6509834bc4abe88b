/*
 * Turns the text after an address's '#' into a title or an error code. ReadStartFragment picks the
 * kind by its prefix, then hands the remainder to PercentDecode or ParseCode; text that fits
 * neither leaves the result at kNothing.
 */
#include "cef/backend_win/start_fragment.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace backend_win {

namespace {

constexpr char kTitleKey[] = "title=";
constexpr char kErrorKey[] = "error=";

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// "%XY" becomes the byte 0xXY; a '%' not followed by two hex digits stays.
std::string PercentDecode(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    // With "a%20b" the digits give 2 * 16 + 0 = 32, a space; a "%4" that ends the text is copied
    // as it stands.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 +
                                        HexValue(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

// A whole signed decimal number within 32 bits, or false.
bool ParseCode(const std::string& text, int* code) {
  if (text.empty())
    return false;
  // strtol sets errno on overflow but never clears it, so an older error would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long value =
      std::strtol(text.c_str(), &end, 10);  // NOLINT(runtime/int)
  // "-105" is read to its end and passes; "12x" stops at the x and fails, leaving |*code|
  // untouched.
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
    return false;
  *code = static_cast<int>(value);
  return true;
}

}  // namespace

StartFragment ReadStartFragment(const std::string& url) {
  StartFragment fragment;
  // The first '#' starts the fragment, so a later one stays part of the title.
  const size_t hash = url.find('#');
  if (hash == std::string::npos)
    return fragment;
  const std::string rest = url.substr(hash + 1);
  if (rest.rfind(kTitleKey, 0) == 0) {
    fragment.kind = StartFragment::Kind::kTitle;
    // Ill-formed UTF-8 becomes U+FFFD, as in every other conversion.
    fragment.title = PercentDecode(rest.substr(sizeof(kTitleKey) - 1));
  } else if (rest.rfind(kErrorKey, 0) == 0 &&
             ParseCode(rest.substr(sizeof(kErrorKey) - 1),
                       &fragment.error_code)) {
    fragment.kind = StartFragment::Kind::kLoadError;
  }
  return fragment;
}

}  // namespace backend_win
