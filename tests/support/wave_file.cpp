/*
 * Builds a WAVE image from the inside out: MakeWave turns the shape into chunks, and Riff joins
 * them behind the outer header. Fields are written as given, with no check that they agree, so a
 * damaged value reaches the image.
 */
#include "tests/support/wave_file.h"

// Low byte first, as RIFF requires; bits above the sixteenth are dropped.
void Append16(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

void Append32(std::vector<uint8_t>* out, uint32_t value) {
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

std::vector<uint8_t> Chunk(const std::string& id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out(id.begin(), id.end());
  Append32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // The pad byte keeps the next chunk on an even offset but is not counted: a 3-byte body states
  // size 3 and occupies 12 bytes with its header.
  if (body.size() % 2) out.push_back(0);
  return out;
}

std::vector<uint8_t> FormatBody(const WaveShape& shape) {
  // Two channels of 16 bits give 4. An explicit value, even 0, replaces this and also changes the
  // byte rate below.
  const uint32_t align = shape.blockAlign >= 0 ? static_cast<uint32_t>(shape.blockAlign)
                                               : shape.channels * (shape.bitsPerSample / 8u);
  std::vector<uint8_t> body;
  Append16(&body, shape.formatTag);
  Append16(&body, shape.channels);
  Append32(&body, shape.rate);
  Append32(&body, shape.rate * align);
  Append16(&body, align);
  Append16(&body, shape.bitsPerSample);
  return body;
}

std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const auto& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  Append32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> MakeWave(const WaveShape& shape) {
  std::vector<std::vector<uint8_t>> chunks;
  if (!shape.leadingChunk.empty()) chunks.push_back(shape.leadingChunk);
  chunks.push_back(Chunk("fmt ", FormatBody(shape)));
  chunks.push_back(Chunk("data", shape.samples));
  return Riff(chunks);
}
