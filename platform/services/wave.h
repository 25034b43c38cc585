// Reading RIFF WAVE images, from a file or a resource: uncompressed PCM,
// mono or stereo, 8 or 16 bits a sample. Anything else is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include "platform/backend.h"

// A few seconds of audio, as much as a cue needs (about six seconds of
// 16-bit stereo at 44100 Hz); a larger image is refused unread.
inline constexpr size_t kMaxWaveBytes = size_t{1024} * 1024;

// Fills `sound` from a whole RIFF WAVE image and answers true, or answers
// false and leaves `sound` alone. The samples point into `image`.
bool ParseWave(std::span<const uint8_t> image, SoundData* sound);
