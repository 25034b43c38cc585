// Hears the program from outside, through SDL's disk audio driver.
//
//   disk_audio tone FILE HZ MS      writes a WAVE file of a pure tone of HZ,
//                                   MS long (8-bit mono, 22050 a second)
//   disk_audio timeline FILE RATE   prints what a file of the disk driver
//                                   (16-bit mono at RATE) holds, one tone
//                                   a line: "START END HZ", in ms from the
//                                   file's start, HZ to the nearest 100
//
// The timeline is read in windows of 20 ms: a window whose loudest sample
// is below a fiftieth of full scale is silence, else its tone is counted
// from its zero crossings. Runs of one window (one that straddles two
// tones, or a tone's edge) are passed over.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "tools/soundgen/wave_file.h"

namespace {

constexpr uint32_t kToneRate = 22050;
constexpr int kWindowMs = 20;
constexpr int kQuiet = 32768 / 50;
constexpr int kStepHz = 100;

int Fail(const char* message) {
  std::fprintf(stderr, "disk_audio: %s\n", message);
  return 2;
}

int Tone(const char* path, int hz, int ms) {
  if (hz <= 0 || ms <= 0) return Fail("a tone needs a frequency and a length");
  std::vector<uint8_t> samples(static_cast<size_t>(kToneRate) * static_cast<size_t>(ms) / 1000);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<uint8_t>(128 + std::lround(100 * std::sin(2 * std::numbers::pi * hz *
                                                              static_cast<double>(i) / kToneRate)));
  return WriteWave8(path, kToneRate, samples) ? 0 : Fail("cannot write the tone");
}

// The tone of one window, 0 for silence.
int WindowTone(const int16_t* s, size_t count) {
  int loudest = 0;
  int crossings = 0;
  for (size_t i = 0; i < count; ++i) {
    loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  if (loudest < kQuiet) return 0;
  const int hz = crossings * 1000 / kWindowMs / 2;
  return (hz + kStepHz / 2) / kStepHz * kStepHz;
}

int Timeline(const char* path, int rate) {
  if (rate <= 0) return Fail("a timeline needs the rate");
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail("cannot read the file");
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<int16_t> s(bytes.size() / 2);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  const size_t window = static_cast<size_t>(rate) * kWindowMs / 1000;
  std::vector<int> tones;
  for (size_t at = 0; window > 0 && at + window <= s.size(); at += window)
    tones.push_back(WindowTone(&s[at], window));
  for (size_t start = 0; start < tones.size();) {
    size_t end = start;
    while (end < tones.size() && tones[end] == tones[start]) ++end;
    if (tones[start] != 0 && end - start > 1)
      std::printf("%zu %zu %d\n", start * kWindowMs, end * kWindowMs, tones[start]);
    start = end;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "tone" && argc == 5) return Tone(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (command == "timeline" && argc == 4) return Timeline(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: disk_audio tone FILE HZ MS | timeline FILE RATE\n");
  return 2;
}
