// Inside the layer: what a game pad is to the program, for every backend
// that reads one. Its direction pad and left stick are the arrow keys, held
// while any pad holds the direction, the last one pressed repeating as a
// held key does; its buttons are keys. Each backend tells which of its
// buttons is which, in the order of these tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/windows.h"

// Left, right, up, down.
constexpr size_t kPadDirections = 4;
constexpr std::array<UINT, kPadDirections> kPadDirectionKeys{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

struct PadButtonKey {
  UINT key;
  bool withControl;  // held with Ctrl, as the key's command needs
};
// A, B, X, Start, Back.
constexpr std::array<PadButtonKey, 5> kPadButtonKeys{{
    {VK_RETURN, false},
    {VK_ESCAPE, false},
    {'Z', true},
    {VK_F10, false},
    {VK_F2, false},
}};

// The X server's own repeat of a held key.
constexpr uint32_t kPadRepeatDelayMs = 660;
constexpr uint32_t kPadRepeatIntervalMs = 40;

// The stick counts as a direction beyond half its travel, and lets it go
// below a third, so that a thumb resting at the edge does not chatter;
// `toward` is the travel toward the direction, 1 at its end.
constexpr bool PadLeans(bool was, double toward) {
  return was ? toward > 11000.0 / 32768.0 : toward > 0.5;
}

// The arrows as keys: which are down, and the one that repeats.
struct PadArrows {
  std::array<bool, kPadDirections> held{};
  int repeating = -1;  // the direction that repeats, -1 none
  uint32_t nextRepeat = 0;
};

// The directions the pads hold now, each change a key press or release
// told to `key(down, vk)`; the last press repeats.
template <class Key>
void SettleArrows(PadArrows& arrows, const std::array<bool, kPadDirections>& held, uint32_t now,
                  Key key) {
  for (size_t d = 0; d < kPadDirections; ++d) {
    if (held[d] == arrows.held[d]) continue;
    arrows.held[d] = held[d];
    key(held[d], kPadDirectionKeys[d]);
    if (held[d]) {
      arrows.repeating = static_cast<int>(d);
      arrows.nextRepeat = now + kPadRepeatDelayMs;
    } else if (arrows.repeating == static_cast<int>(d)) {
      arrows.repeating = -1;
    }
  }
}

// The repeat of the held arrow once it is due.
template <class Key>
void RepeatArrow(PadArrows& arrows, uint32_t now, Key key) {
  if (arrows.repeating < 0 || static_cast<int32_t>(now - arrows.nextRepeat) < 0) return;
  key(true, kPadDirectionKeys[static_cast<size_t>(arrows.repeating)]);
  arrows.nextRepeat = now + kPadRepeatIntervalMs;
}

// A button pressed or let go, with Ctrl round it where its key needs it.
template <class Key>
void PressPadButton(const PadButtonKey& button, bool down, Key key) {
  if (button.withControl && down) key(true, VK_CONTROL);
  key(down, button.key);
  if (button.withControl && !down) key(false, VK_CONTROL);
}
