// Reading the embedded bitmaps and sounds back, with every offset checked,
// so that a malformed file fails a test instead of reading out of bounds.
#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "resources/program_resources.h"

inline bool SameName(LPCWSTR a, const char* b) {
  if (IS_INTRESOURCE(a)) return false;
  for (; *a && *b; ++a, ++b)
    if (*a != static_cast<char16_t>(*b)) return false;
  return *a == 0 && *b == 0;
}

// The bytes of the resource with this type (a number, or a name when
// typeName is given) and upper-case name; empty when there is none.
inline std::span<const uint8_t> FindEmbedded(LPCWSTR type, const char* name,
                                             const char* typeName = nullptr) {
  for (const ResourceEntry& e : ProgramResources()) {
    const bool typeMatches = typeName ? SameName(e.type, typeName) : e.type == type;
    if (typeMatches && SameName(e.name, name)) return {static_cast<const uint8_t*>(e.data), e.size};
  }
  return {};
}

inline uint32_t Le(std::span<const uint8_t> bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | (at + i < bytes.size() ? bytes[at + i] : 0);
  return v;
}

struct Colour {
  int r, g, b;
  bool operator==(const Colour&) const = default;
  bool IsWhite() const { return r == 255 && g == 255 && b == 255; }
};

// An uncompressed 8- or 24-bit bottom-up bitmap file, as the program stores them.
struct BitmapView {
  std::span<const uint8_t> file;
  int width = 0, height = 0, bits = 0;
  uint32_t pixelOffset = 0, stride = 0;

  static std::optional<BitmapView> Open(std::span<const uint8_t> file) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || Le(file, 14, 4) != 40)
      return std::nullopt;
    BitmapView v;
    v.file = file;
    v.width = static_cast<int32_t>(Le(file, 18, 4));
    v.height = static_cast<int32_t>(Le(file, 22, 4));
    v.bits = static_cast<int>(Le(file, 28, 2));
    v.pixelOffset = Le(file, 10, 4);
    v.stride = ((static_cast<uint32_t>(v.width) * v.bits + 31) / 32) * 4;
    if (v.width <= 0 || v.height <= 0 || (v.bits != 8 && v.bits != 24)) return std::nullopt;
    if (v.pixelOffset + uint64_t{v.stride} * v.height > file.size()) return std::nullopt;
    return v;
  }

  // (x, y) with y = 0 the top row.
  Colour At(int x, int y) const {
    const size_t row = pixelOffset + size_t{stride} * static_cast<size_t>(height - 1 - y);
    if (bits == 24) {
      const size_t at = row + 3 * static_cast<size_t>(x);
      return {file[at + 2], file[at + 1], file[at]};
    }
    const size_t entry = 54 + 4 * size_t{file[row + static_cast<size_t>(x)]};
    return {file[entry + 2], file[entry + 1], file[entry]};
  }
};

inline BitmapView EmbeddedBitmap(const char* name) {
  const auto view = BitmapView::Open(FindEmbedded(RT_BITMAP, name));
  return view ? *view : BitmapView{};
}
