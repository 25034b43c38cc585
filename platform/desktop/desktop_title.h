// Inside the desktop backends: the title the program gave its window, kept
// for the window to come. UTF-8; a window text of the layer is at most 127
// UTF-16 units, so at most 381 bytes, and a longer title is cut between two
// characters.
#pragma once
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/identity.h"
#include "platform/utf16.h"

struct DesktopTitle {
  std::array<char, 512> text{};
  bool named = false;  // false: the program's identity names the window
};

// Keeps the title (null: an empty one); false when it was kept already.
inline bool KeepTitle(DesktopTitle& title, const char* utf8) {
  const std::string_view given = utf8 ? utf8 : "";
  const std::string_view kept(given.data(), Utf8Prefix(given, title.text.size() - 1));
  if (title.named && std::string_view(title.text.data()) == kept) return false;
  title = {};
  std::copy(kept.begin(), kept.end(), title.text.begin());
  title.named = true;
  return true;
}

// What the window shows: the program's own title once named, else its identity's.
inline const char* ShownTitle(const DesktopTitle& title) {
  return title.named ? title.text.data() : CurrentIdentity().title;
}
