// Inside the layer: what a touch screen's fingers are to the program, for
// every backend that hears them. The first finger down is the stylus, and
// its lift ends the stroke; a finger that lands while it is down is not
// heard, nor is its lift. A stylus that lands off the picture (the white
// margin round it) acts on nothing, and neither does its lift, though it
// still holds the screen until it is lifted.
#pragma once

#include <cstdint>

struct Stylus {
  bool down = false;   // a finger holds the screen
  bool heard = false;  // and its landing was passed on as a press
  int64_t finger = 0;
};

enum class StylusStep { Nothing, Press, Release };

// A finger lands; `acts` is whether a press there would reach the program
// (on the picture, and not an activating touch the program refuses).
constexpr StylusStep FingerDown(Stylus& stylus, int64_t finger, bool acts) {
  if (stylus.down) return StylusStep::Nothing;
  stylus = {true, acts, finger};
  return acts ? StylusStep::Press : StylusStep::Nothing;
}

constexpr StylusStep FingerUp(Stylus& stylus, int64_t finger) {
  if (!stylus.down || stylus.finger != finger) return StylusStep::Nothing;
  const bool heard = stylus.heard;
  stylus = {};
  return heard ? StylusStep::Release : StylusStep::Nothing;
}
