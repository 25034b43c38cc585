// The values of Settings::bubbleSet, and the focus pulse that follows them.
#pragma once
#include <cstdint>

namespace BubbleSet {
constexpr int32_t Colorful = 0;  // a negative stored value draws as this one too
constexpr int32_t Grayscale = 1;
constexpr int32_t FirstCustom = 2;  // and above: the bitmap file of Settings::bubbleSetPath
}  // namespace BubbleSet

// Only the colourful set pulses: what the state loader, the Options dialog
// and the intro set Settings::pulseEnabled to once the set is chosen.
constexpr int32_t PulseFor(int32_t bubbleSet) { return bubbleSet == BubbleSet::Colorful ? 1 : 0; }
