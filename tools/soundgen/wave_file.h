// RIFF WAVE files of unsigned 8-bit mono PCM.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// Writes the 44-byte RIFF header and the samples; false when it cannot write.
bool WriteWave8(const std::string& path, uint32_t sampleRate, std::span<const uint8_t> samples);
