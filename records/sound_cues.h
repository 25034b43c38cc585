// Every sound of the game is one cue: a wave file of a fixed bare name in the
// data folder if there is one, else the sound built into the program.
#pragma once
#include <span>

#include "platform/wintypes.h"
#include "rules/records.h"

void PlayCue(SoundCue cue);

// What a cue plays: the file, tried first by bare name, then the built-in
// WAVE resource; a system sound has no resource.
struct CueSound {
  SoundCue cue;
  LPCWSTR file;
  LPCWSTR resource;
};
std::span<const CueSound> CueSounds();
