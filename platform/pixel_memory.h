// Inside the layer only: the memory behind the pixels of a surface.
//
// Surfaces up to the size of the whole screen (every window, dialog, menu
// and picture of the program) take a block of a store in static storage,
// so making one takes nothing from the heap; larger ones are mapped from
// the system for themselves. The room is never written here: its pages
// cost memory only once drawn on, and room that is given back returns its
// pages to the system.
#pragma once
#include <cstddef>
#include <cstdint>

class PixelMemory {
 public:
  PixelMemory() = default;
  PixelMemory& operator=(PixelMemory&& other) noexcept;
  PixelMemory(const PixelMemory&) = delete;
  PixelMemory& operator=(const PixelMemory&) = delete;
  ~PixelMemory() { Release(); }

  // Room for `count` pixels, unwritten; what is held is kept when it is
  // large enough. False (and nothing held) when no room can be had.
  bool Hold(size_t count);
  void Release();
  uint32_t* Data() const { return data; }
  size_t Capacity() const { return capacity; }  // pixels held

 private:
  int block = 0;        // 1 + the block of the store held, 0 for none: a record of zeros is empty
  bool mapped = false;  // no block could take it: `data` is a mapping of `capacity` pixels
  uint32_t* data = nullptr;
  size_t capacity = 0;
};

// Blocks of the store, and how many are taken now, for tests.
constexpr int kPixelBlocks = 16;
constexpr size_t kPixelBlockPixels = size_t{72} * 1024;  // 288 KiB: a 240 x 294 screen and more
int PixelBlocksTaken();
