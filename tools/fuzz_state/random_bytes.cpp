// Without libFuzzer: loads damaged copies of a sound state file, each with a
// few words overwritten by small or random values and cut at a random
// length, and checks every range after each load.
//
//   fuzz_state_random [rounds] [seed]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "records/state_file.h"
#include "tools/fuzz_state/load_bytes.h"
#include "tools/fuzz_state/state_ranges.h"

namespace {

// A played 11 x 12 game in progress, as the program would save it.
std::vector<uint8_t> SoundImage() {
  std::vector<uint8_t> bytes(kStateFileSize, 0);
  auto put = [&](size_t offset, int32_t value) { std::memcpy(&bytes[offset], &value, 4); };
  for (int c = 0; c < kBoardEdge; ++c) {
    for (int r = 0; r < kBoardEdge; ++r) {
      const size_t cell = kBoardOffset + static_cast<size_t>(c * kBoardEdge + r) * sizeof(Cell);
      const bool filled = c < 11 && r < 12;
      put(cell, filled ? (c + 2 * r) % kColorCount : kNoColor);
      put(cell + 12, filled ? 1 : 0);
    }
  }
  put(kGameOffset, 11);
  put(kGameOffset + 4, 12);
  put(kGameOffset + 12, kCellSize);
  put(kGameOffset + 16, kColorCount);
  put(kStatusOffset + 8, 1);
  put(kStatusOffset + 56, kStateVersion);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? std::atol(argv[1]) : 20000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u;
  std::mt19937 chance(seed);
  const std::vector<uint8_t> sound = SoundImage();
  std::uniform_int_distribution<size_t> word(0, kStateFileSize / 4 - 1);
  std::uniform_int_distribution<int32_t> small(-3, 30);
  for (long round = 0; round < rounds; ++round) {
    std::vector<uint8_t> bytes = sound;
    for (int k = chance() % 4; k >= 0; --k) {
      const int32_t value = chance() % 2 ? small(chance) : static_cast<int32_t>(chance());
      std::memcpy(&bytes[4 * word(chance)], &value, 4);
    }
    if (chance() % 4 == 0) bytes.resize(chance() % (kStateFileSize + 100));
    LoadBytes(bytes.data(), bytes.size());
    if (const char* broken = FirstBrokenRange()) {
      std::fprintf(stderr, "round %ld (seed %u): loaded state breaks its range: %s\n", round, seed,
                   broken);
      return 1;
    }
  }
  std::printf("%ld damaged files loaded, every range kept\n", rounds);
  return 0;
}
