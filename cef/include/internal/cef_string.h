#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_H_

#include <string>

// The engine's string type: UTF-16 code units. Narrow text is UTF-8 and
// converted at the boundary; ill-formed input becomes U+FFFD.
class CefString {
 public:
  CefString() = default;
  CefString(const char* utf8);         // NOLINT: literals convert implicitly.
  CefString(const std::string& utf8);  // NOLINT
  CefString(const std::u16string& utf16) : str_(utf16) {}          // NOLINT
  CefString(const char16_t* utf16) : str_(utf16 ? utf16 : u"") {}  // NOLINT
  CefString(const std::wstring& wide);                             // NOLINT

  // UTF-8 form of the text.
  std::string ToString() const;
  // The text as wchar_t: the code units unchanged where wchar_t is 16 bits
  // wide (Windows), code points where it is 32 bits wide.
  std::wstring ToWString() const;
  const std::u16string& ToString16() const { return str_; }

  void FromString(const std::string& utf8);

  const char16_t* c_str() const { return str_.c_str(); }
  size_t length() const { return str_.length(); }
  bool empty() const { return str_.empty(); }
  void clear() { str_.clear(); }

  bool operator==(const CefString& other) const { return str_ == other.str_; }
  bool operator!=(const CefString& other) const { return str_ != other.str_; }

 private:
  std::u16string str_;
};

// Conversions shared by the string type, the core and the backends.
std::u16string CefUTF8ToUTF16(const std::string& utf8);
std::string CefUTF16ToUTF8(const std::u16string& utf16);

#endif  // CEF_INCLUDE_INTERNAL_CEF_STRING_H_
