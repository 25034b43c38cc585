// Inside the GDI area: reading UTF-16 text as code points.
#pragma once
#include <string>

#include "platform/wintypes.h"

// The code point at text[i] (a surrogate pair counts as one, a lone
// surrogate stands for itself) and advances i past it.
inline char32_t NextCodePoint(const WCHAR* text, size_t count, size_t& i) {
  const char32_t c = text[i++];
  if (c >= 0xD800 && c < 0xDC00 && i < count && text[i] >= 0xDC00 && text[i] < 0xE000)
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c;
}

// The text up to its NUL or `limit` units, as UTF-8.
inline std::string Utf8FromUtf16(const WCHAR* text, size_t limit) {
  size_t count = 0;
  while (count < limit && text[count] != 0) ++count;
  std::string out;
  for (size_t i = 0; i < count;) {
    const char32_t c = NextCodePoint(text, count, i);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
