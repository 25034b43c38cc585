// Inside the desktop backends: sound through SDL's audio alone, which the
// native Wayland backend plays through too (no SDL video is started for it).
#pragma once
#include <cstdint>

#include "platform/backend.h"

// Sound through SDL audio: a device opened on first use at the sound's
// rate; no device is no error, nothing is heard.
void SdlPlaySound(const SoundData& sound);
void SdlStopSound();
void SdlCloseAudio();
// Closes the device when it has been quiet long enough; the milliseconds
// until it should be looked at again, -1 when no device is open.
int SdlSettleAudio(uint32_t nowMs);
// The SDL id of the open sound device, 0 when none is open; for tests,
// which watch it open on a sound and close when quiet.
uint32_t SdlAudioDevice();
