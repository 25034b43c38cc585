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

// Writes deflate bits, least significant first.
struct BitWriter {
  Bytes& out;
  uint32_t buffer = 0;
  int count = 0;
  void Put(uint32_t bits, int n) {
    buffer |= bits << count;
    count += n;
    while (count >= 8) {
      out.push_back(static_cast<uint8_t>(buffer));
      buffer >>= 8;
      count -= 8;
    }
  }
  // Huffman codes go out most significant bit first.
  void PutCode(uint32_t code, int n) {
    uint32_t reversed = 0;
    for (int i = 0; i < n; ++i) reversed |= ((code >> i) & 1) << (n - 1 - i);
    Put(reversed, n);
  }
  void Flush() {
    if (count > 0) out.push_back(static_cast<uint8_t>(buffer));
    buffer = 0, count = 0;
  }
};

// A symbol of the fixed literal/length code.
void PutSymbol(BitWriter& w, int symbol) {
  if (symbol < 144) w.PutCode(0x30 + symbol, 8);
  else if (symbol < 256) w.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.PutCode(symbol - 256, 7);
  else w.PutCode(0xC0 + symbol - 280, 8);
}

constexpr int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67,
                               83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11,
                                  12, 12, 13, 13};

void PutMatch(BitWriter& w, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  PutSymbol(w, 257 + l);
  w.Put(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.PutCode(static_cast<uint32_t>(d), 5);
  w.Put(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// A zlib stream of one fixed-Huffman block, with greedy matching over
// hash chains: small for the large flat areas of the contact sheet.
Bytes Zlib(const Bytes& raw) {
  constexpr int kWindow = 32768, kMaxChain = 48, kHashSize = 1 << 15;
  Bytes z{0x78, 0x01};
  BitWriter w{z};
  w.Put(1, 1);  // the last block
  w.Put(1, 2);  // fixed Huffman codes
  std::vector<int> head(kHashSize, -1), previous(raw.size(), -1);
  const auto hash = [&](size_t i) {
    return ((raw[i] << 10) ^ (raw[i + 1] << 5) ^ raw[i + 2]) & (kHashSize - 1);
  };
  const auto insert = [&](size_t i) {
    if (i + 2 >= raw.size()) return;
    const int h = hash(i);
    previous[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  size_t i = 0;
  while (i < raw.size()) {
    int bestLength = 0, bestDistance = 0;
    if (i + 2 < raw.size()) {
      int candidate = head[hash(i)];
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain, candidate = previous[candidate]) {
        const int distance = static_cast<int>(i) - candidate;
        if (distance > kWindow) break;
        int length = 0;
        while (length < 258 && i + length < raw.size() && raw[candidate + length] == raw[i + length]) ++length;
        if (length > bestLength) bestLength = length, bestDistance = distance;
      }
    }
    if (bestLength >= 3) {
      PutMatch(w, bestLength, bestDistance);
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      PutSymbol(w, raw[i]);
      insert(i);
      ++i;
    }
  }
  PutSymbol(w, 256);  // end of block
  w.Flush();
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
  PutChunk(out, "IDAT", Zlib(raw));
  PutChunk(out, "IEND", {});
  return Save(path, out);
}
