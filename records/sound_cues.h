// Every sound of the game is one cue: a wave file of a fixed bare name in the
// data folder if there is one, else the sound built into the program.
#pragma once
#include "rules/records.h"

void PlayCue(SoundCue cue);
