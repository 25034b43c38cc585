/*
 * Builds the whole PNG in memory and then writes it in one call. WritePng turns the pixels into
 * rows of RGB bytes, Stored wraps them in a zlib stream, and PutChunk frames each part with its
 * length and checksum.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Returns the running remainder without the final inversion, which PutChunk applies. The table is
// built once, on the first call.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void PutBig(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBig(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so these two are joined first.
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBig(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks.
Bytes Stored(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  constexpr size_t kBlock = 65535;
  // A stored block has a 16-bit length: 70000 bytes become blocks of 65535 and 4465. Testing at ==
  // 0 gives empty input its one final block.
  for (size_t at = 0; at < raw.size() || at == 0; at += kBlock) {
    const size_t n = std::min(kBlock, raw.size() - at);
    out.push_back(at + n >= raw.size() ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    // Deflate wants the length repeated as its complement.
    out.push_back(static_cast<uint8_t>(~n));
    out.push_back(static_cast<uint8_t>(~n >> 8));
    out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(at),
               raw.begin() + static_cast<ptrdiff_t>(at + n));
    if (raw.empty()) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // Adler-32 value.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const uint32_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return false;
  Bytes raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
    }
  }
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig(header, static_cast<uint32_t>(width));
  PutBig(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", Stored(raw));
  PutChunk(file, "IEND", {});
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // The file is closed even after a short write, and a failure to flush buffered bytes at that
  // point counts as well.
  return std::fclose(out) == 0 && written;
}
