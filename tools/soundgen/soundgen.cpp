// vededuda_soundgen: writes the program's built-in sounds, one WAVE file
// each, into the folder given on the command line. The same bytes on every run.
//
//   vededuda_soundgen OUTPUT_DIR
#include <cstdio>
#include <string>

#include "tools/soundgen/sounds.h"
#include "tools/soundgen/wave_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  for (const SoundRecipe& sound : ProgramSounds()) {
    const std::string path = std::string(argv[1]) + "/" + sound.name + ".wav";
    if (!WriteWave8(path, sound.sampleRate, RenderSound(sound))) {
      std::fprintf(stderr, "vededuda_soundgen: cannot write '%s'\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
