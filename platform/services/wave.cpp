// The RIFF walk trusts no size in the image: every chunk must lie inside the
// RIFF chunk, and the RIFF chunk inside the image. Only the first "fmt " and
// the first "data" chunk count; other chunks are stepped over.
#include "platform/services/wave.h"

#include <cstring>

namespace {

constexpr size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeader = 8;  // id, size
constexpr size_t kFormatMinimum = 16;
constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t Read32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool HasId(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

struct WaveFormat {
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;        // frames a second
  uint16_t blockAlign;  // bytes a frame
  uint16_t bitsPerSample;
};

bool ReadFormat(std::span<const uint8_t> body, WaveFormat* format) {
  if (body.size() < kFormatMinimum) return false;
  const uint8_t* p = body.data();
  *format = {Read16(p), Read16(p + 2), Read32(p + 4), Read16(p + 12), Read16(p + 14)};
  return true;
}

bool IsPlayable(const WaveFormat& f) {
  const bool shape = f.tag == kFormatPcm && (f.channels == 1 || f.channels == 2) &&
                     (f.bitsPerSample == 8 || f.bitsPerSample == 16);
  return shape && f.rate >= kMinRate && f.rate <= kMaxRate &&
         f.blockAlign == f.channels * (f.bitsPerSample / 8);
}

struct Chunks {
  std::span<const uint8_t> format;
  std::span<const uint8_t> data;
  bool hasFormat = false;
  bool hasData = false;
};

// False when a chunk claims more bytes than its RIFF chunk holds.
bool FindChunks(std::span<const uint8_t> body, Chunks* found) {
  while (body.size() >= kChunkHeader) {
    const uint32_t size = Read32(body.data() + 4);
    if (size > body.size() - kChunkHeader) return false;
    const auto content = body.subspan(kChunkHeader, size);
    if (!found->hasFormat && HasId(body.data(), "fmt ")) {
      found->format = content;
      found->hasFormat = true;
    } else if (!found->hasData && HasId(body.data(), "data")) {
      found->data = content;
      found->hasData = true;
    }
    // An odd chunk is followed by a pad byte, which the last chunk may lack.
    const size_t step = kChunkHeader + size + (size & 1u);
    if (step >= body.size()) break;
    body = body.subspan(step);
  }
  return true;
}

}  // namespace

bool ParseWave(std::span<const uint8_t> image, SoundData* sound) {
  if (image.size() < kRiffHeader || image.size() > kMaxWaveBytes) return false;
  if (!HasId(image.data(), "RIFF") || !HasId(image.data() + 8, "WAVE")) return false;
  const uint32_t riffSize = Read32(image.data() + 4);
  if (riffSize < 4 || riffSize > image.size() - 8) return false;

  Chunks chunks;
  if (!FindChunks(image.subspan(kRiffHeader, riffSize - 4), &chunks)) return false;
  WaveFormat format{};
  if (!chunks.hasFormat || !chunks.hasData || !ReadFormat(chunks.format, &format) ||
      !IsPlayable(format)) {
    return false;
  }
  // A trailing part frame is dropped; a sound without one whole frame is refused.
  const size_t bytes = chunks.data.size() - chunks.data.size() % format.blockAlign;
  if (bytes == 0) return false;
  *sound = {chunks.data.data(), bytes, static_cast<int>(format.rate), format.bitsPerSample,
            format.channels};
  return true;
}
