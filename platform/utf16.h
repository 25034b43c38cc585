// Inside the layer only: the layer's text is UTF-16, the host's is UTF-8.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/host_text.h"
#include "platform/wintypes.h"

constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c < 0xDC00; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c < 0xE000; }

// The `count` units of `text` from `start`, both cut at the text's end
// (string_view's substr would throw where this cuts).
constexpr std::u16string_view Slice(std::u16string_view text, size_t start,
                                    size_t count = std::u16string_view::npos) {
  text.remove_prefix(start < text.size() ? start : text.size());
  if (count < text.size()) text.remove_suffix(text.size() - count);
  return text;
}

// The code point at text[i] (a surrogate pair counts as one, a lone
// surrogate stands for itself) and advances i past it.
inline char32_t NextCodePoint(const WCHAR* text, size_t count, size_t& i) {
  const char32_t c = text[i++];
  if (IsHighSurrogate(c) && i < count && IsLowSurrogate(text[i]))
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c;
}

// `Out` is a std::string or anything else that takes `out += char`.
template <typename Out>
void AppendUtf8(char32_t c, Out& out) {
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

// A host text that takes `out += char`, for AppendUtf8.
struct HostTextOut {
  HostText text;
  void operator+=(char c) { AppendChar(text, c); }
};

// The text up to its NUL or `limit` units, as UTF-8; a lone surrogate is
// kept as it stands, which is good enough for titles and face names. Empty
// when it does not fit a host text, which a limit of a thousand units always does.
inline HostText Utf8FromUtf16(const WCHAR* text, size_t limit) {
  size_t count = 0;
  while (count < limit && text[count] != 0) ++count;
  HostTextOut out;
  for (size_t i = 0; i < count;) AppendUtf8(NextCodePoint(text, count, i), out);
  return out.text;
}

// Appends the text as UTF-8; false, for names that must mean one thing
// only (paths), when it holds a surrogate without its pair.
template <typename Out>
bool AppendUtf8Strict(std::u16string_view text, Out& out) {
  for (size_t i = 0; i < text.size();) {
    const char16_t unit = text[i];
    const char32_t c = NextCodePoint(text.data(), text.size(), i);
    if (c == unit && (IsHighSurrogate(c) || IsLowSurrogate(c))) return false;
    AppendUtf8(c, out);
  }
  return true;
}

// The length of the longest start of `text` of at most `most` bytes that
// ends between two characters, so that a cut never splits one.
constexpr size_t Utf8Prefix(std::string_view text, size_t most) {
  if (text.size() <= most) return text.size();
  size_t length = most;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

// UTF-8 as UTF-16, appended to `out` (a std::u16string or anything else that
// takes `out += char16_t`), for host text shown to the player (paths in
// messages, titles); a byte that begins no valid sequence shows as U+FFFD.
template <typename Out>
void AppendUtf16(std::string_view text, Out& out) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    char32_t c = extra == 0   ? lead
                 : extra == 1 ? lead & 0x1F
                 : extra == 2 ? lead & 0x0F
                              : lead & 0x07;
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    valid = valid && c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
    if (!valid) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
}

// UTF-16 units gathered in a fixed array for AppendUtf16, NUL-terminated:
// units past the last but one are dropped, so `N` more than the UTF-8 has
// bytes always holds the whole text.
template <size_t N>
struct Utf16Units {
  std::array<char16_t, N> units{};
  size_t count = 0;
  void operator+=(char16_t unit) {
    if (count + 1 < units.size()) units[count++] = unit;
  }
};

// As a string, for callers that keep one (tests, tools).
inline std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  AppendUtf16(text, out);
  return out;
}
