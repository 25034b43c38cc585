// Plays bytes as a game: the state file they begin with is loaded and
// resumed as at start-up, the actions that follow are played on it, and the
// records are saved with the real save and loaded again.
//
// Layout of the bytes: two bytes, little-endian, give the length of the
// state file; that many bytes are the file (fewer when the input ends
// first). The rest are actions of two bytes each, at most kMaxActions: the
// first picks the action (its value modulo 8: Left, Up, Right, Down, Enter,
// Tap, Undo, New Game), the second is its argument (the tapped cell, column
// in the low four bits and row in the high four; the new game's style in
// the low two bits, guest in the third, and its seed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t kMaxActions = 300;

// Plays the bytes over records reset as at start-up. Returns what broke:
// the record that did not come back byte for byte from the save, or the
// range a record left; nullptr when all is well.
const char* PlayBytes(std::span<const uint8_t> bytes);
