#include "tools/artgen/image_files.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/artgen/palette.h"

namespace {

using Bytes = std::vector<uint8_t>;

void PutLe(Bytes& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBe32(Bytes& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool Save(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas, BitDepth depth) {
  const bool indexed = depth == BitDepth::Indexed8;
  const int bits = indexed ? 8 : 24;
  const uint32_t stride = ((static_cast<uint32_t>(canvas.width) * bits + 31) / 32) * 4;
  const uint32_t paletteSize = indexed ? 256 * 4 : 0;
  const uint32_t offset = 14 + 40 + paletteSize;
  const uint32_t imageSize = stride * static_cast<uint32_t>(canvas.height);
  const std::vector<Rgb8> pixels = Flatten(canvas);
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, offset + imageSize, 4);
  PutLe(out, 0, 4);  // reserved
  PutLe(out, offset, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(canvas.width), 4);
  PutLe(out, static_cast<uint32_t>(canvas.height), 4);  // positive: rows bottom-up
  PutLe(out, 1, 2);                                      // planes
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
    for (size_t i = 0; i < 256; ++i) {
      const Rgb8 c = i < picture.palette.size() ? picture.palette[i] : Rgb8{0, 0, 0};
      out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
  }
  for (int y = canvas.height - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int x = 0; x < canvas.width; ++x) {
      const size_t at = static_cast<size_t>(y * canvas.width + x);
      if (indexed) {
        out.push_back(picture.indices[at]);
      } else {
        out.insert(out.end(), {pixels[at].b, pixels[at].g, pixels[at].r});
      }
    }
    out.resize(rowStart + stride, 0);
  }
  return Save(path, out);
}

namespace {

uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const Bytes& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& body) {
  PutBe32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks, at most 65535 bytes each.
Bytes StoredZlib(const Bytes& raw) {
  Bytes z{0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);  // final block flag, type "stored"
    PutLe(z, static_cast<uint32_t>(n), 2);
    PutLe(z, static_cast<uint32_t>(~n & 0xFFFF), 2);
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < raw.size());
  PutBe32(z, Adler32(raw));
  return z;
}

uint8_t Byte(double v) {
  const double rounded = std::floor(v + 0.5);
  return static_cast<uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
}

}  // namespace

bool WritePng(const std::string& path, const Canvas& canvas) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBe32(header, static_cast<uint32_t>(canvas.width));
  PutBe32(header, static_cast<uint32_t>(canvas.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  Bytes raw;
  for (int y = 0; y < canvas.height; ++y) {
    raw.push_back(0);  // filter "none"
    for (int x = 0; x < canvas.width; ++x) {
      const Pixel& p = At(canvas, x, y);
      raw.insert(raw.end(), {Byte(p.colour.r), Byte(p.colour.g), Byte(p.colour.b), Byte(p.alpha * 255)});
    }
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return Save(path, out);
}
