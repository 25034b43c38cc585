#include "tools/soundgen/wave_file.h"

#include <fstream>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWave8(const std::string& path, uint32_t sampleRate, std::span<const uint8_t> samples) {
  const auto dataSize = static_cast<uint32_t>(samples.size());
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, 36 + dataSize + (dataSize & 1));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // size of the format chunk
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, sampleRate);
  Put32(out, sampleRate);  // bytes a second: one byte a sample
  Put16(out, 1);           // bytes a frame
  Put16(out, 8);           // bits a sample
  PutTag(out, "data");
  Put32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  if (dataSize & 1) out.push_back(0);  // chunks are padded to even length
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}
