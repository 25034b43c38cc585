// The names of the play styles, by GameStyle, as the header and the dialogs show them.
#pragma once
#include <iterator>

#include "rules/records.h"

inline constexpr const char16_t* kStyleNames[] = {u"Standard", u"Continuous", u"Shifter",
                                                  u"MegaShift"};
constexpr int kStyleCount = 4;
static_assert(std::size(kStyleNames) == kStyleCount);

inline bool IsStyle(int32_t value) { return value >= 0 && value < kStyleCount; }
// The name of a style number; an empty name outside the four styles.
inline const char16_t* StyleName(int32_t style) {
  return IsStyle(style) ? kStyleNames[style] : u"";
}
