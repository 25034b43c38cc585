// The BMP reader. Every size and offset is checked against the bytes that
// are there, in 64-bit arithmetic, before a pixel is read.
#include "platform/gdi/bmp_decode.h"

#include <cstddef>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kLargestInfoHeader = 124;  // BITMAPV5HEADER
constexpr uint32_t kUncompressed = 0;         // BI_RGB

// Least significant byte first, so 28 00 00 00 (hex) reads as 40. Nothing here checks the range:
// the caller must have made sure that the bytes at .. at + 3 exist.
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// What ReadLayout hands out once the palette and all stored rows are known to lie within the
// bytes; DecodeBmpInto relies on that and reads without further checks.
struct Layout {
  int width;
  int height;  // rows, always positive
  bool topDown;
  int bits;         // 8 or 24
  size_t palette;   // offset of the palette, 8 bits only
  uint32_t colors;  // palette entries
  size_t pixels;    // offset of the first stored row
  uint64_t stride;  // bytes a stored row
};

std::optional<Layout> ReadLayout(std::span<const uint8_t> bytes) {
  const bool file = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  // Data without the "BM" mark starts at the info header itself, so the fields below are read
  // relative to this offset.
  const size_t info = file ? kFileHeaderBytes : 0;
  // Covers each fixed field read below, the last of which ends 36 bytes into the info header.
  if (bytes.size() < info + kInfoHeaderBytes) return std::nullopt;
  const uint32_t infoSize = Read32(bytes, info);
  if (infoSize < kInfoHeaderBytes || infoSize > kLargestInfoHeader ||
      info + infoSize > bytes.size())
    return std::nullopt;
  const auto width = static_cast<int32_t>(Read32(bytes, info + 4));
  const auto height = static_cast<int32_t>(Read32(bytes, info + 8));
  const uint16_t planes = Read16(bytes, info + 12);
  const uint16_t bits = Read16(bytes, info + 14);
  const uint32_t compression = Read32(bytes, info + 16);
  const uint32_t colorsUsed = Read32(bytes, info + 32);
  if (planes != 1 || (bits != 8 && bits != 24) || compression != kUncompressed) return std::nullopt;
  // Widened before the sign is turned, because the lowest 32-bit height has no positive
  // counterpart in 32 bits.
  const int64_t rows = height < 0 ? -int64_t{height} : int64_t{height};
  if (width <= 0 || width > kMaxBmpSide || rows == 0 || rows > kMaxBmpSide) return std::nullopt;

  Layout l{width, static_cast<int>(rows), height < 0, bits, info + infoSize, 0, 0, 0};
  if (bits == 8) {
    // A count of zero stands for the full 256 entries. More are refused, as they would overrun the
    // decoder's table.
    l.colors = colorsUsed == 0 ? 256 : colorsUsed;
    if (l.colors > 256) return std::nullopt;
  }
  const uint64_t paletteEnd = l.palette + uint64_t{l.colors} * 4;
  if (paletteEnd > bytes.size()) return std::nullopt;
  if (file) {
    l.pixels = Read32(bytes, 10);
    // A gap between palette and pixels is accepted, an overlap is not.
    if (l.pixels < paletteEnd) return std::nullopt;
  } else {
    l.pixels = paletteEnd;
  }
  // Stored rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, (120 +
  // 31) / 32 = 4 groups, so 16 bytes for 15 in use.
  l.stride = (uint64_t{static_cast<uint32_t>(width)} * bits + 31) / 32 * 4;
  // The offset is tested first, so that the subtraction cannot wrap below zero.
  if (l.pixels > bytes.size() || l.stride * rows > bytes.size() - l.pixels) return std::nullopt;
  return l;
}

}  // namespace

std::optional<BmpSize> MeasureBmp(std::span<const uint8_t> bytes) {
  const std::optional<Layout> layout = ReadLayout(bytes);
  if (!layout) return std::nullopt;
  return BmpSize{layout->width, layout->height};
}

bool DecodeBmpInto(std::span<const uint8_t> bytes, std::span<uint32_t> out) {
  const std::optional<Layout> layout = ReadLayout(bytes);
  if (!layout) return false;
  const Layout& l = *layout;
  if (out.size() != size_t(l.width) * l.height) return false;
  uint32_t palette[256] = {};  // entries past the palette's end read as black
  // Entries are stored blue, green, red and a spare byte, which the mask drops to leave
  // 0x00RRGGBB. With 24 bits the count is zero and nothing is read.
  for (uint32_t i = 0; i < l.colors; ++i)
    palette[i] = Read32(bytes, l.palette + size_t{4} * i) & 0xFFFFFF;
  for (int y = 0; y < l.height; ++y) {
    // The output runs top row first: in a bottom-up picture of 3 rows, output row 0 comes from
    // stored row 2.
    const int stored = l.topDown ? y : l.height - 1 - y;
    const uint8_t* row = bytes.data() + l.pixels + l.stride * static_cast<uint64_t>(stored);
    uint32_t* line = out.data() + size_t(y) * l.width;
    for (int x = 0; x < l.width; ++x) {
      if (l.bits == 8) {
        // A byte cannot exceed 255, so each index falls inside the 256 entries.
        line[x] = palette[row[x]];
      } else {
        const uint8_t* p = row + ptrdiff_t{3} * x;  // blue, green, red
        line[x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
      }
    }
  }
  return true;
}
