// The names the game hands the layer (program names, file names, window
// classes and titles) are UTF-16; the few rules that look at them only need
// ASCII, so they are compared and tested here without a locale.
#pragma once
#include <string_view>
#include "platform/wintypes.h"

constexpr char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

constexpr bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

constexpr bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() &&
         EqualsIgnoringCase(std::u16string_view(text.data(), prefix.size()), prefix);
}

constexpr bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A null name reads as the empty one.
inline std::u16string_view WideView(LPCWSTR text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}
