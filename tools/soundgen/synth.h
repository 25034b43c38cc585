// A small additive synthesizer: notes of a few harmonics with a gliding
// pitch and a soft envelope, mixed in doubles and then turned into 8-bit
// samples. Only portable arithmetic, so every machine makes the same bytes.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct Note {
  double start;                      // seconds from the beginning of the sound
  double length;                     // seconds; the envelope is silent at its end
  double pitchFrom;                  // Hz at the start
  double pitchTo;                    // Hz at the end, reached along an eased glide
  double level;                      // relative loudness before the mix is scaled
  double attack;                     // seconds of the rise from silence
  double decay;                      // seconds for the level to fall to 1/e
  std::span<const double> partials;  // level of harmonic 1, 2, 3 ...
  double vibrato;                    // depth as a fraction of the pitch, at 6 Hz
};

// Adds the note into mix, a buffer of samples at sampleRate; whatever falls
// outside the buffer is dropped.
void AddNote(std::span<double> mix, double sampleRate, const Note& note);

// Scales the mix so that its loudest sample reaches peak (a fraction of full
// scale), fades its first and last few milliseconds, and converts it to
// unsigned 8-bit samples with 128 as silence.
std::vector<uint8_t> ToPcm8(std::span<const double> mix, double sampleRate, double peak);
