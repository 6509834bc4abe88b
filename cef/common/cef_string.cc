/*
 * Converts strings between UTF-8, UTF-16 and wchar_t, with UTF-16 as the form CefString stores.
 * Each conversion between UTF-8 and UTF-16 loops over a decoder, which takes one code point and
 * moves the position on, and an encoder, which appends it. Decoders put U+FFFD in place of
 * ill-formed input, so conversions don't fail and encoders get only valid code points.
 */
#include "include/internal/cef_string.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// Expects a valid code point, as it checks nothing itself. U+20AC takes the three-byte branch:
// 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C, giving E2 82 AC.
void AppendUTF8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUTF16(char32_t c, std::u16string* out) {
  if (c < 0x10000) {
    out->push_back(static_cast<char16_t>(c));
  } else {
    // The 20 bits left are split into halves of ten: U+1F600 becomes 0xF600, then 0xD800 + 0x3D
    // and 0xDC00 + 0x200, the pair D83D DE00.
    c -= 0x10000;
    out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes the code point at |*pos| and advances past it. An ill-formed
// sequence (overlong, surrogate, out of range or cut short) yields one
// U+FFFD and skips only its first byte.
char32_t NextFromUTF8(const std::string& in, size_t* pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
  const unsigned char lead = byte(*pos);
  size_t length;
  char32_t c;
  char32_t min;
  if (lead < 0x80) {
    ++*pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, min = 0x10000;
  } else {
    ++*pos;
    return kReplacement;
  }
  // Callers keep |*pos| below the size, so the subtraction can't wrap.
  if (in.size() - *pos < length) {
    ++*pos;
    return kReplacement;
  }
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(*pos + i);
    if ((next & 0xC0) != 0x80) {
      ++*pos;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // |min| catches overlong forms: C0 AF decodes to 0x2F, below 0x80, so it is refused. As only C0
  // is skipped, AF is then read as a lead byte and yields a second U+FFFD.
  if (c < min || c > 0x10FFFF || IsSurrogate(c)) {
    ++*pos;
    return kReplacement;
  }
  *pos += length;
  return c;
}

// Decodes the code point at |*pos|; an unpaired surrogate yields U+FFFD.
char32_t NextFromUTF16(const std::u16string& in, size_t* pos) {
  const char32_t unit = in[(*pos)++];
  if (!IsSurrogate(unit))
    return unit;
  // The next unit is only looked at until it proves to be a low surrogate; otherwise it stays to
  // be decoded by itself.
  if (unit <= 0xDBFF && *pos < in.size()) {
    const char32_t low = in[*pos];
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++*pos;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return kReplacement;
}

}  // namespace

std::u16string CefUTF8ToUTF16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input, since no sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();)
    AppendUTF16(NextFromUTF8(utf8, &pos), &out);
  return out;
}

std::string CefUTF16ToUTF8(const std::u16string& utf16) {
  std::string out;
  // Only a lower bound: one unit can need three bytes, so the string may still grow.
  out.reserve(utf16.size());
  for (size_t pos = 0; pos < utf16.size();)
    AppendUTF8(NextFromUTF16(utf16, &pos), &out);
  return out;
}

CefString::CefString(const char* utf8)
    : str_(CefUTF8ToUTF16(utf8 ? utf8 : "")) {}

CefString::CefString(const std::string& utf8) : str_(CefUTF8ToUTF16(utf8)) {}

CefString::CefString(const std::wstring& wide) {
  // Where wchar_t has 16 bits the units are copied unchecked, so an unpaired surrogate stays in
  // |str_| until ToString turns it into U+FFFD.
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    str_.assign(wide.begin(), wide.end());
  } else {
    for (wchar_t c : wide) {
      const auto code_point = static_cast<char32_t>(c);
      AppendUTF16(code_point > 0x10FFFF || IsSurrogate(code_point)
                      ? kReplacement
                      : code_point,
                  &str_);
    }
  }
}

std::string CefString::ToString() const {
  return CefUTF16ToUTF8(str_);
}

std::wstring CefString::ToWString() const {
  std::wstring out;
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    out.assign(str_.begin(), str_.end());
  } else {
    // Here wchar_t holds a whole code point, so a surrogate pair becomes one character.
    for (size_t pos = 0; pos < str_.size();)
      out.push_back(static_cast<wchar_t>(NextFromUTF16(str_, &pos)));
  }
  return out;
}

void CefString::FromString(const std::string& utf8) {
  str_ = CefUTF8ToUTF16(utf8);
}
