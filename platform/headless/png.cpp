/*
 * Turns pixels into the bytes of a PNG and writes them to disk. The overload for 32-bit pixels
 * packs them to RGB and hands them to the one for samples, which puts a filter byte before each
 * row, compresses the whole with Zlib and wraps it in chunks. Zlib's BitWriter appends to the same
 * vector that holds the stream header, so its bits must be flushed before the checksum follows.
 * Refused sizes give an empty vector, which WritePngFile answers with false before it opens a
 * file.
 */
#include "platform/headless/png.h"

#include <array>
#include <cstdio>

namespace {

using Bytes = std::vector<uint8_t>;

// Entry n is what eight one-bit CRC steps make of byte n, so that Crc can take a whole byte at a
// time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t v : bytes) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBig32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const char* type, std::span<const uint8_t> data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is out, because the CRC covers the type and the data but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc(std::span<const uint8_t>(out).subspan(start)));
}

// Writes deflate bits, least significant first.
struct BitWriter {
  Bytes& out;
  uint32_t buffer = 0;
  int count = 0;
  void Put(uint32_t bits, int n) {
    // At most 7 bits wait here between calls, so n may be up to 25 before the shift loses bits.
    // Nothing may be set in bits above the lowest n, or it would spoil what comes next.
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
    // Put sends the lowest bit first, so the code is mirrored: 6 in 5 bits, 00110, goes in as
    // 01100.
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
  if (symbol < 144) w.PutCode(static_cast<uint32_t>(0x30 + symbol), 8);
  else if (symbol < 256) w.PutCode(static_cast<uint32_t>(0x190 + symbol - 144), 9);
  else if (symbol < 280) w.PutCode(static_cast<uint32_t>(symbol - 256), 7);
  else w.PutCode(static_cast<uint32_t>(0xC0 + symbol - 280), 8);
}

constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutMatch(BitWriter& w, int length, int distance) {
  // Needs a length of 3 to 258 and a distance of 1 to 32768, or the searches leave the tables.
  // Length 20 finds base 19 at index 12: symbol 269, then 1 in 2 extra bits. Distance 100 finds
  // base 97 at index 13: code 13, then 3 in 5 extra bits.
  int l = 28;
  while (kLengthBase[l] > length) --l;
  PutSymbol(w, 257 + l);
  w.Put(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.PutCode(static_cast<uint32_t>(d), 5);
  w.Put(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// A zlib stream of one fixed-Huffman block, with greedy matching over hash chains.
Bytes Zlib(std::span<const uint8_t> raw) {
  constexpr int kWindow = 32768, kMaxChain = 48, kHashSize = 1 << 15;
  Bytes z{0x78, 0x01};
  BitWriter w{z};
  w.Put(1, 1);  // the last block
  w.Put(1, 2);  // fixed Huffman codes
  // head holds the newest position for a hash and previous links each position to the one before
  // it with the same hash; -1 ends a chain.
  std::vector<int> head(kHashSize, -1), previous(raw.size(), -1);
  const auto hash = [&](size_t i) {
    return ((raw[i] << 10) ^ (raw[i + 1] << 5) ^ raw[i + 2]) & (kHashSize - 1);
  };
  const auto insert = [&](size_t i) {
    // The last two positions have no three bytes to hash.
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
      for (int chain = 0; candidate >= 0 && chain < kMaxChain;
           ++chain, candidate = previous[candidate]) {
        const int distance = static_cast<int>(i) - candidate;
        // Chains run from new to old, so all further candidates would be out of reach too.
        if (distance > kWindow) break;
        int length = 0;
        // Comparing the bytes also weeds out hash collisions. The match may run past i into its
        // own output: 100 equal bytes become one literal and a match of length 99 at distance 1.
        while (length < 258 && i + length < raw.size() &&
               raw[candidate + length] == raw[i + length])
          ++length;
        // On a tie the earlier find stays, which is the nearer one and needs no more distance
        // bits.
        if (length > bestLength) bestLength = length, bestDistance = distance;
      }
    }
    if (bestLength >= 3) {
      PutMatch(w, bestLength, bestDistance);
      // Positions inside the match are entered too, so that later matches can start there.
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      PutSymbol(w, raw[i]);
      insert(i);
      ++i;
    }
  }
  PutSymbol(w, 256);  // end of block
  // Fills the last byte with zero bits, since the checksum of the uncompressed bytes must start on
  // a byte boundary.
  w.Flush();
  PutBig32(z, Adler32(raw));
  return z;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, PngFormat format,
                               std::span<const uint8_t> samples) {
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(format);
  // A negative width has made rowBytes huge by now, but the test of width comes first and refuses
  // it.
  if (width <= 0 || height <= 0 || samples.size() < rowBytes * static_cast<size_t>(height))
    return {};
  Bytes raw;
  raw.reserve(static_cast<size_t>(height) * (1 + rowBytes));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    raw.push_back(0);  // no filter
    const auto row = samples.subspan(y * rowBytes, rowBytes);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  const uint8_t colourType = format == PngFormat::Rgba ? 6 : 2;
  header.insert(header.end(),
                {8, colourType, 0, 0, 0});  // 8 bits, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", Zlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> EncodePng(int width, int height, int stride,
                               std::span<const uint32_t> pixels) {
  // The last row need not be padded to the stride: width 5, height 3 and stride 8 need 21 pixels,
  // not 24.
  if (width <= 0 || height <= 0 || stride < width ||
      pixels.size() < static_cast<size_t>(stride) * static_cast<size_t>(height - 1) +
                          static_cast<size_t>(width))
    return {};
  Bytes rgb;
  rgb.reserve(static_cast<size_t>(height) * 3 * static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p =
          pixels[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
      rgb.insert(rgb.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                             static_cast<uint8_t>(p)});
    }
  }
  return EncodePng(width, height, PngFormat::Rgb, rgb);
}

bool WritePngFile(const std::string& path, std::span<const uint8_t> png) {
  if (png.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose comes first so that the file is closed after a short write too; its result counts
  // because buffered bytes may fail to reach the disk until then.
  return std::fclose(file) == 0 && written;
}

bool WritePngFile(const std::string& path, int width, int height, int stride,
                  std::span<const uint32_t> pixels) {
  return WritePngFile(path, EncodePng(width, height, stride, pixels));
}
