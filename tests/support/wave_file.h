// RIFF WAVE images made in the test, from a description, so that a case
// shows which field it damages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WaveShape {
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bitsPerSample = 8;
  int blockAlign = -1;  // -1: channels * bytes a sample
  std::vector<uint8_t> samples = {0x80, 0x90, 0xA0, 0x70};
  std::vector<uint8_t> leadingChunk;  // a whole chunk placed before "fmt "
};

void Append16(std::vector<uint8_t>* out, uint32_t value);
void Append32(std::vector<uint8_t>* out, uint32_t value);
std::vector<uint8_t> Chunk(const std::string& id, const std::vector<uint8_t>& body);
std::vector<uint8_t> FormatBody(const WaveShape& shape);
// "RIFF" <size> "WAVE" followed by the chunks, the size counting them.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks);
std::vector<uint8_t> MakeWave(const WaveShape& shape);
