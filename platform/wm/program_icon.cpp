// The program's icon for the desktop window: icon 1 of the module, an ICO
// file whose first image is a 32-bit DIB with straight alpha (its AND mask
// is not needed). Anything else, or a damaged file, gives no icon. The
// pixels are decoded into room that is given back once the backend has
// taken them.
#include <cstring>

#include "platform/pixel_memory.h"
#include "platform/resources.h"
#include "platform/wm/wm_internal.h"

namespace {

constexpr int kMaxIconSide = 256;

uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The pixels of the icon into `pixels`, 0xAARRGGBB from the top row; false
// when the file is not one this reads.
bool DecodeIcon(std::span<const uint8_t> file, PixelMemory& pixels, int& width, int& height) {
  if (file.size() < 6 + 16 || Le(&file[2], 2) != 1 || Le(&file[4], 2) < 1) return false;
  const uint32_t offset = Le(&file[18], 4);
  if (offset > file.size() || file.size() - offset < 40) return false;
  const uint8_t* dib = file.data() + offset;
  const auto w = static_cast<int32_t>(Le(dib + 4, 4));
  const auto doubled = static_cast<int32_t>(Le(dib + 8, 4));
  if (Le(dib, 4) != 40 || Le(dib + 14, 2) != 32 || Le(dib + 16, 4) != 0) return false;
  if (w <= 0 || w > kMaxIconSide || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > kMaxIconSide)
    return false;
  const int h = doubled / 2;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (file.size() - offset - 40 < bytes) return false;
  if (!pixels.Hold(static_cast<size_t>(w) * static_cast<size_t>(h))) return false;
  uint32_t* out = pixels.Data();
  const uint8_t* rows = dib + 40;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row =
        rows + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;  // bottom-up
    for (int x = 0; x < w; ++x)
      out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          Le(row + ptrdiff_t{4} * x, 4);  // BGRA is ARGB read little-endian
  }
  width = w;
  height = h;
  return true;
}

}  // namespace

void ShowProgramIcon(const Backend& backend) {
  if (!backend.setIcon) return;
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_ICON);
  if (!found) return;
  const auto* data = static_cast<const uint8_t*>(LoadResource(module, found));
  if (!data) return;
  int width = 0, height = 0;
  PixelMemory pixels;
  if (DecodeIcon({data, SizeofResource(module, found)}, pixels, width, height))
    backend.setIcon(width, height,
                    {pixels.Data(), static_cast<size_t>(width) * static_cast<size_t>(height)});
}
