/*
 * Builds each picture file whole in a byte vector and hands it to the disk in one write. The
 * bitmap path flattens the art to opaque pixels first and, for 8 bits, has ReduceColours supply a
 * palette and one index per pixel. The icon and PNG paths read the artboard directly, because they
 * keep alpha. Headers come before the rows they describe, so sizes and offsets are worked out
 * before the first byte is appended.
 */
#include "tools/artgen/image_files.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/headless/png.h"
#include "tools/artgen/palette.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Shifting out the low byte first gives the same file on any host byte order: 2835 is 0x0B13, so
// four bytes come out as 13 0B 00 00.
void PutLe(Bytes& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A failed open leaves the stream in a failed state and the write then does nothing, so the single
// test at the end covers both.
bool Save(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

bool WriteBmp(const std::string& path, const Artboard& art, BitDepth depth) {
  const bool indexed = depth == BitDepth::Indexed8;
  const int bits = indexed ? 8 : 24;
  // Rounds a row up to whole 32-bit words: 114 pixels at 8 bits are 912 bits, 29 words, 116 bytes.
  const uint32_t stride = ((static_cast<uint32_t>(art.width) * bits + 31) / 32) * 4;
  const uint32_t paletteSize = indexed ? 256 * 4 : 0;
  const uint32_t offset = 14 + 40 + paletteSize;
  const uint32_t imageSize = stride * static_cast<uint32_t>(art.height);
  const std::vector<Rgb8> pixels = Flatten(art);
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, offset + imageSize, 4);
  PutLe(out, 0, 4);  // reserved
  PutLe(out, offset, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(art.width), 4);
  PutLe(out, static_cast<uint32_t>(art.height), 4);  // positive: rows bottom-up
  PutLe(out, 1, 2);                                  // planes
  PutLe(out, static_cast<uint32_t>(bits), 2);
  PutLe(out, 0, 4);  // BI_RGB, no compression
  PutLe(out, imageSize, 4);
  PutLe(out, 2835, 4);  // 72 dots an inch, in dots a metre
  PutLe(out, 2835, 4);
  PutLe(out, indexed ? 256 : 0, 4);  // colours used
  PutLe(out, 0, 4);                  // colours important: all
  IndexedPicture picture;
  if (indexed) {
    picture = ReduceColours(pixels);
    // The table has 256 entries even for a smaller palette, since the pixel offset already counts
    // 1024 bytes for it. Black fills the rest.
    for (size_t i = 0; i < 256; ++i) {
      const Rgb8 c = i < picture.palette.size() ? picture.palette[i] : Rgb8{0, 0, 0};
      out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
  }
  for (int y = art.height - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int x = 0; x < art.width; ++x) {
      const size_t at = static_cast<size_t>(y * art.width + x);
      if (indexed) {
        out.push_back(picture.indices[at]);
      } else {
        out.insert(out.end(), {pixels[at].b, pixels[at].g, pixels[at].r});
      }
    }
    // Pads with zeros up to the stride, two bytes for an 8-bit row of 114 pixels. Without this,
    // every later row would be read out of step.
    out.resize(rowStart + stride, 0);
  }
  return Save(path, out);
}

namespace {

// Rounds halves up and clamps before the cast, since converting an out-of-range double to a byte
// is undefined. Alpha 0.5 gives 127.5 and is stored as 128.
uint8_t Byte(double v) {
  const double rounded = std::floor(v + 0.5);
  return static_cast<uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
}

}  // namespace

bool WritePng(const std::string& path, const Artboard& art) {
  Bytes rgba;
  rgba.reserve(static_cast<size_t>(art.width) * static_cast<size_t>(art.height) * 4);
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      const Pixel& p = At(art, x, y);
      rgba.insert(rgba.end(),
                  {Byte(p.colour.r), Byte(p.colour.g), Byte(p.colour.b), Byte(p.alpha * 255)});
    }
  }
  return WritePngFile(path, EncodePng(art.width, art.height, PngFormat::Rgba, rgba));
}

// ICONDIR and one ICONDIRENTRY, then the image as a DIB: a 40-byte header
// of twice the height (the colour rows and the mask), 32-bit straight-alpha
// BGRA rows bottom-up, then a one-bit AND mask left clear, as alpha rules.
bool WriteIco(const std::string& path, const Artboard& art) {
  const auto w = static_cast<uint32_t>(art.width);
  const auto h = static_cast<uint32_t>(art.height);
  // The mask has one bit a pixel, its rows also padded to four bytes. A 64-pixel square icon needs
  // 8 bytes a row, so the image takes 40 + 16384 + 512 = 16936 bytes.
  const uint32_t maskStride = ((w + 31) / 32) * 4;
  const uint32_t imageBytes = 40 + w * h * 4 + maskStride * h;
  Bytes out;
  PutLe(out, 0, 2);  // reserved
  PutLe(out, 1, 2);  // an icon
  PutLe(out, 1, 2);  // one image
  // The directory has one byte for each side, and the format reads 0 as 256.
  out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
  out.push_back(0);  // no palette
  out.push_back(0);
  PutLe(out, 1, 2);   // planes
  PutLe(out, 32, 2);  // bits a pixel
  PutLe(out, imageBytes, 4);
  PutLe(out, 6 + 16, 4);  // where the image begins
  PutLe(out, 40, 4);
  PutLe(out, w, 4);
  PutLe(out, h * 2, 4);
  PutLe(out, 1, 2);
  PutLe(out, 32, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, w * h * 4 + maskStride * h, 4);
  // Two resolutions and two colour counts, all zero, complete the 40 header bytes.
  for (int i = 0; i < 4; ++i) PutLe(out, 0, 4);
  for (int y = art.height - 1; y >= 0; --y) {
    for (int x = 0; x < art.width; ++x) {
      const Pixel& p = At(art, x, y);
      out.insert(out.end(),
                 {Byte(p.colour.b), Byte(p.colour.g), Byte(p.colour.r), Byte(p.alpha * 255)});
    }
  }
  out.resize(out.size() + maskStride * h, 0);
  return Save(path, out);
}
