// A text the layer hands the host system or reads from it (a path, an
// argument, a line for the terminal), built in place without the heap: up
// to kHostTextBytes with its NUL, as long as the longest path the system
// takes. A text that would grow past that is too long for good: it reads
// as empty from then on, so that a path cut short never names another file.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr size_t kHostTextBytes = 4096;

struct HostText {
  std::array<char, kHostTextBytes> bytes{};  // NUL-terminated
  size_t length = 0;
  bool tooLong = false;
};

constexpr std::string_view TextView(const HostText& text) {
  return {text.bytes.data(), text.length};
}
constexpr const char* TextCStr(const HostText& text) { return text.bytes.data(); }
constexpr bool TextEmpty(const HostText& text) { return text.length == 0; }

// false, and the text empty for good, when the part does not fit.
constexpr bool AppendText(HostText& text, std::string_view part) {
  if (text.tooLong || part.size() >= text.bytes.size() - text.length) {
    text.tooLong = true;
    text.length = 0;
    text.bytes[0] = '\0';
    return false;
  }
  std::copy(part.begin(), part.end(),
            text.bytes.begin() + static_cast<std::ptrdiff_t>(text.length));
  text.length += part.size();
  text.bytes[text.length] = '\0';
  return true;
}

constexpr bool AppendChar(HostText& text, char c) { return AppendText(text, {&c, 1}); }

// In decimal.
constexpr bool AppendNumber(HostText& text, unsigned long long value) {
  std::array<char, 20> digits{};
  size_t count = 0;
  do {
    digits[digits.size() - ++count] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return AppendText(text, {digits.data() + digits.size() - count, count});
}

// The parts one after the other: JoinedText(folder, "/", name).
template <typename... Parts>
constexpr HostText JoinedText(const Parts&... parts) {
  HostText text;
  (AppendText(text, std::string_view(parts)), ...);
  return text;
}
