// The program's built-in sounds: their resource names, formats and scores.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct SoundRecipe {
  const char* name;     // resource name, also the file name without ".wav"
  uint32_t sampleRate;  // Hz
  uint32_t sampleCount;
  void (*compose)(std::span<double> mix, double sampleRate);
};

std::span<const SoundRecipe> ProgramSounds();

// The finished samples of one sound.
std::vector<uint8_t> RenderSound(const SoundRecipe& sound);
