#include "tools/soundgen/sounds.h"

#include "tools/soundgen/synth.h"

namespace {

// Tone colours, as levels of the harmonics.
constexpr double kPure[] = {1.0, 0.18};
constexpr double kBell[] = {1.0, 0.45, 0.18, 0.08};
constexpr double kBrass[] = {1.0, 0.55, 0.35, 0.18};

// Quiet: the loudest sample stays near 40 % of full scale.
constexpr double kPeak = 0.4;

// Pitches of the notes the jingles use.
constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.26, kG5 = 783.99, kC6 = 1046.50;

void AddAll(std::span<double> mix, double rate, std::span<const Note> notes) {
  for (const Note& n : notes) AddNote(mix, rate, n);
}

// A drop bursting: a quick upward chirp that dies away.
void ComposePop(std::span<double> mix, double rate) {
  const Note notes[] = {{0.0, 0.086, 380, 1500, 1.0, 0.002, 0.022, kPure, 0}};
  AddAll(mix, rate, notes);
}

// A big group: a rising "woo" that ends in two pops.
void ComposeWooPop(std::span<double> mix, double rate) {
  const Note notes[] = {
      {0.00, 0.32, 240, 760, 0.8, 0.04, 0.30, kPure, 0.02},
      {0.28, 0.12, 420, 1700, 1.0, 0.002, 0.030, kPure, 0},
      {0.36, 0.11, 520, 1900, 0.6, 0.002, 0.026, kPure, 0},
  };
  AddAll(mix, rate, notes);
}

// The end of a game: three falling bell notes and a soft closing chord.
void ComposeEnd(std::span<double> mix, double rate) {
  const Note notes[] = {
      {0.00, 0.40, kG5, kG5, 0.8, 0.005, 0.16, kBell, 0},
      {0.18, 0.40, kE5, kE5, 0.8, 0.005, 0.16, kBell, 0},
      {0.36, 0.40, kD5, kD5, 0.8, 0.005, 0.16, kBell, 0},
      {0.60, 0.97, kC5, kC5, 0.7, 0.008, 0.40, kBell, 0.004},
      {0.62, 0.95, kE5, kE5, 0.45, 0.008, 0.38, kBell, 0.004},
      {0.64, 0.93, kG5, kG5, 0.35, 0.008, 0.36, kBell, 0.004},
  };
  AddAll(mix, rate, notes);
}

// A new high score: three quick calls, a leap, and a held bright chord.
void ComposeHighScore(std::span<double> mix, double rate) {
  const Note notes[] = {
      {0.00, 0.13, kC5, kC5, 0.7, 0.010, 0.30, kBrass, 0},
      {0.14, 0.13, kC5, kC5, 0.7, 0.010, 0.30, kBrass, 0},
      {0.28, 0.13, kC5, kC5, 0.7, 0.010, 0.30, kBrass, 0},
      {0.42, 0.30, kG5, kG5, 0.8, 0.010, 0.60, kBrass, 0},
      {0.74, 0.15, kE5, kE5, 0.7, 0.010, 0.40, kBrass, 0},
      {0.90, 0.15, kG5, kG5, 0.7, 0.010, 0.40, kBrass, 0},
      {1.06, 0.85, kC6, kC6, 0.7, 0.020, 0.70, kBrass, 0.006},
      {1.06, 0.85, kG5, kG5, 0.5, 0.020, 0.70, kBrass, 0.006},
      {1.06, 0.85, kE5, kE5, 0.5, 0.020, 0.70, kBrass, 0.006},
      {1.06, 0.85, kC5, kC5, 0.4, 0.020, 0.70, kBrass, 0.006},
  };
  AddAll(mix, rate, notes);
}

// Taking a burst back: a falling sweep with a softer echo behind it.
void ComposeUndo(std::span<double> mix, double rate) {
  const Note notes[] = {
      {0.00, 0.42, 1100, 260, 1.0, 0.02, 0.30, kPure, 0},
      {0.09, 0.41, 820, 200, 0.4, 0.02, 0.25, kPure, 0},
  };
  AddAll(mix, rate, notes);
}

// clang-format off
constexpr SoundRecipe kSounds[] = {
    {"WAV_POP", 8000, 691, ComposePop},
    {"WAV_WOOPOP", 8000, 3811, ComposeWooPop},
    {"WAV_END", 8000, 12628, ComposeEnd},
    {"WAV_HIGHSCORE", 11025, 21157, ComposeHighScore},
    {"WAV_UNDO", 8000, 4058, ComposeUndo},
};
// clang-format on

}  // namespace

std::span<const SoundRecipe> ProgramSounds() { return kSounds; }

std::vector<uint8_t> RenderSound(const SoundRecipe& sound) {
  std::vector<double> mix(sound.sampleCount, 0.0);
  const double rate = sound.sampleRate;
  sound.compose(mix, rate);
  return ToPcm8(mix, rate, kPeak);
}
