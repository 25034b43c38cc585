/*
 * Sums notes into a buffer of doubles, then turns the finished buffer into bytes. AddNote adds to
 * what the mix already holds, so notes may overlap. ToPcm8 belongs after the last note, because
 * its scale depends on the loudest sample of the whole mix.
 */
#include "tools/soundgen/synth.h"

#include <cmath>

#include "tools/artgen/portable_math.h"

namespace {

// Rise over the attack, exponential fall, and a release that reaches zero
// exactly at the end of the note, so that no note ends in a click.
double Envelope(const Note& note, double t) {
  const double rise = portable::SmoothStep(0, note.attack, t);
  const double fall = portable::Exp(-t / note.decay);
  // The quarter caps the release of notes shorter than 0.08 s: a 0.04 s note fades over its last
  // 0.01 s.
  const double release = std::fmin(0.02, note.length / 4);
  const double tail = portable::SmoothStep(note.length, note.length - release, t);
  return rise * fall * tail;
}

}  // namespace

void AddNote(std::span<double> mix, double sampleRate, const Note& note) {
  const auto first = static_cast<long>(std::floor(note.start * sampleRate + 0.5));
  const auto count = static_cast<long>(std::floor(note.length * sampleRate + 0.5));
  double phase = 0;  // in cycles, so that a glide stays continuous
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    const double t = static_cast<double>(i) / sampleRate;
    const double glide = portable::SmoothStep(0, note.length, t);
    const double wobble = 1 + note.vibrato * portable::Sin(2 * portable::kPi * 6 * t);
    const double pitch = (note.pitchFrom + (note.pitchTo - note.pitchFrom) * glide) * wobble;
    if (at >= 0 && at < static_cast<long>(mix.size())) {
      double v = 0;
      for (size_t h = 0; h < note.partials.size(); ++h)
        v += note.partials[h] *
             portable::Sin(2 * portable::kPi * phase * static_cast<double>(h + 1));
      mix[static_cast<size_t>(at)] += note.level * Envelope(note, t) * v;
    }
    // Advances for samples outside the buffer too, so a note that starts before it enters at the
    // right phase.
    phase += pitch / sampleRate;
    // Dropping whole cycles changes no partial, since each is a whole multiple of the phase.
    phase -= std::floor(phase);
  }
}

std::vector<uint8_t> ToPcm8(std::span<const double> mix, double sampleRate, double peak) {
  double loudest = 0;
  for (double v : mix) loudest = std::fmax(loudest, std::fabs(v));
  // A silent mix gets scale 0 instead of a division by zero and comes out as 128 throughout.
  const double scale = loudest > 0 ? peak * 127 / loudest : 0;
  const double edge = 0.004 * sampleRate;  // samples of the fade at each end
  const double last = static_cast<double>(mix.size()) - 1;
  std::vector<uint8_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    const double at = static_cast<double>(i);
    const double fade =
        portable::SmoothStep(0, edge, at) * portable::SmoothStep(last, last - edge, at);
    const double v = std::floor(128 + mix[i] * scale * fade + 0.5);
    out[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
  return out;
}
