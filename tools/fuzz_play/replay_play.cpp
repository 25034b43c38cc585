// Without libFuzzer: plays each input file named, or each file of a named
// folder, then mutated copies of them (bytes overwritten, actions cut,
// added or taken from another input), and stops at the first that breaks.
// That one is written to fuzz_play-failure.bin in the working folder.
//
//   fuzz_play_replay [--mutations N] [--seed S] <file or folder>...
//   fuzz_play_replay --make-seeds <folder>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/state_file.h"
#include "rules/records.h"
#include "tools/fuzz_play/play_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

std::vector<Bytes> ReadInputs(const std::vector<std::string>& names) {
  std::vector<Bytes> inputs;
  for (const std::string& name : names) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(name)) {
      for (const auto& entry : std::filesystem::directory_iterator(name)) files.push_back(entry);
      std::sort(files.begin(), files.end());
    } else {
      files.emplace_back(name);
    }
    for (const auto& file : files) inputs.push_back(ReadFileBytes(file));
  }
  return inputs;
}

bool Plays(const Bytes& input, const char* what) {
  const char* broken = PlayBytes(input);
  if (broken == nullptr) return true;
  std::fprintf(stderr, "%s broke: %s; written to fuzz_play-failure.bin\n", what, broken);
  WriteFileBytes("fuzz_play-failure.bin", input);
  return false;
}

// One of the changes a fuzzer would make.
Bytes Mutated(const std::vector<Bytes>& inputs, std::mt19937& chance) {
  Bytes bytes = inputs[chance() % inputs.size()];
  switch (chance() % 4) {
    case 0:  // a few bytes anywhere, small numbers or any
      for (int k = static_cast<int>(chance() % 4); k >= 0 && !bytes.empty(); --k)
        bytes[chance() % bytes.size()] =
            static_cast<uint8_t>(chance() % 2 ? chance() % 20 : chance());
      break;
    case 1:  // cut short
      bytes.resize(chance() % (bytes.size() + 1));
      break;
    case 2:  // more actions
      for (int k = static_cast<int>(chance() % 64); k >= 0; --k)
        bytes.push_back(static_cast<uint8_t>(chance()));
      break;
    default: {  // the actions of another input
      const Bytes& other = inputs[chance() % inputs.size()];
      const size_t at = chance() % (bytes.size() + 1);
      bytes.resize(at);
      bytes.insert(bytes.end(), other.begin() + static_cast<long>(chance() % (other.size() + 1)),
                   other.end());
    }
  }
  return bytes;
}

// The input that begins with the state file and goes on with the actions.
Bytes WithState(const Bytes& file, const Bytes& actions) {
  Bytes input(2 + file.size());
  input[0] = static_cast<uint8_t>(file.size());
  input[1] = static_cast<uint8_t>(file.size() >> 8);
  std::copy(file.begin(), file.end(), input.begin() + 2);
  input.insert(input.end(), actions.begin(), actions.end());
  return input;
}

// The tap argument of a bubble with a neighbour of its colour, or -1.
int CellOfAGroup() {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const int32_t color = CellAt(c, r).color;
      const bool partner =
          color != kNoColor && ((r + 1 < game.rows && CellAt(c, r + 1).color == color) ||
                                (c + 1 < game.columns && CellAt(c + 1, r).color == color));
      if (partner) return c | r << 4;
    }
  }
  return -1;
}

// Plays the input, then adds the marking and bursting of a group that the
// board it left holds, with a cursor step and now and then an undo, until
// the game ends or `bursts` were added. The input is played again after
// each, so each burst is chosen on the board that the actions before it
// left.
Bytes PlayedOn(Bytes input, int bursts) {
  for (int k = 0; k < bursts && Plays(input, "a seed"); ++k) {
    const int cell = status.gameInProgress == 1 ? CellOfAGroup() : -1;
    if (cell < 0) break;
    const auto tap = static_cast<uint8_t>(cell);
    input.insert(input.end(), {5, tap, 5, tap, static_cast<uint8_t>(k % 4), 0});
    if (k % 9 == 8) input.insert(input.end(), {6, 0});
  }
  return input;
}

// A stored game of a feeding style moved on to the queue's last but one
// column, played until a burst has used it: saved with the queue at its
// last column, the one step before it is prepared again.
Bytes QueueAtItsEnd(Bytes file) {
  const int32_t lastButOne = kQueueColumns - 2;
  std::memcpy(file.data() + kGameOffset + offsetof(GameRecord, inflowPosition), &lastButOne,
              sizeof lastButOne);
  Bytes input = WithState(file, {});
  for (int k = 0; k < 40 && Plays(input, "a seed"); ++k) {
    if (game.inflowPosition == kQueueColumns - 1 || status.gameInProgress != 1) break;
    input = PlayedOn(input, 1);
  }
  return input;
}

// For each style: a new game from no file played on, and the file it saved
// halfway resumed and played to its end; for the feeding styles, that file
// played to the end of its queue too.
int MakeSeeds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const char* names[] = {"standard", "continuous", "shifter", "megashift"};
  for (uint8_t style = 0; style < 4; ++style) {
    const Bytes start = WithState({}, {7, static_cast<uint8_t>(style | (style + 1) << 3)});
    const Bytes fresh = PlayedOn(start, 90);
    if (!Plays(PlayedOn(start, 30), names[style])) return 1;
    const Bytes halfway = ReadFileBytes(TextCStr(HostPath(kStatePath)));
    const Bytes resumed = PlayedOn(WithState(halfway, {}), 90);
    if (!Plays(resumed, names[style])) return 1;
    WriteFileBytes(folder / (std::string(names[style]) + "-new"), fresh);
    WriteFileBytes(folder / (std::string(names[style]) + "-resumed"), resumed);
    if (Feeds(static_cast<GameStyle>(style)))
      WriteFileBytes(folder / (std::string(names[style]) + "-queue-end"), QueueAtItsEnd(halfway));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 0;
  unsigned seed = 1;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--make-seeds" && i + 1 < argc) return MakeSeeds(argv[i + 1]);
    if (arg == "--mutations" && i + 1 < argc) {
      mutations = std::atol(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    } else {
      names.push_back(arg);
    }
  }
  const std::vector<Bytes> inputs = ReadInputs(names);
  if (inputs.empty()) {
    std::fprintf(stderr,
                 "usage: fuzz_play_replay [--mutations N] [--seed S] <file or folder>...\n");
    return 2;
  }
  for (const Bytes& input : inputs)
    if (!Plays(input, "an input")) return 1;
  std::mt19937 chance(seed);
  for (long round = 0; round < mutations; ++round) {
    const std::string what =
        "mutation " + std::to_string(round) + " (seed " + std::to_string(seed) + ")";
    if (!Plays(Mutated(inputs, chance), what.c_str())) return 1;
  }
  std::printf("%zu inputs and %ld mutations played, every record saved and loaded whole\n",
              inputs.size(), mutations);
  return 0;
}
