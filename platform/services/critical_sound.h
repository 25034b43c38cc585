// The system's critical sound, made in code rather than read from a file: a
// short two-tone beep, 8-bit mono. It is also the default sound that plays
// when a wave file cannot be played and the caller did not forbid it.
#pragma once
#include "platform/backend.h"

SoundData CriticalSound();
