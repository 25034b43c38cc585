#include "records/sound_cues.h"

#include "platform/windows.h"

namespace {

constexpr CueSound CueTable[] = {
    {SoundCue::Pop, u"vaza_pop.wav", u"wav_pop"},
    {SoundCue::LongPop, u"vaza_woopop.wav", u"wav_woopop"},
    {SoundCue::End, u"vaza_end.wav", u"wav_end"},
    {SoundCue::HighScore, u"vaza_highscore.wav", u"wav_highscore"},
    {SoundCue::Refusal, u"Critical.wav", nullptr},
    {SoundCue::Undo, u"vaza_undo.wav", u"wav_undo"},
};

const CueSound* FindCue(SoundCue cue) {
  for (const CueSound& entry : CueTable) {
    if (entry.cue == cue) return &entry;
  }
  return nullptr;
}

}  // namespace

std::span<const CueSound> CueSounds() { return CueTable; }

// Each call cuts off a sound still playing, so cues never queue.
void PlayCue(SoundCue cue) {
  if (settings.playSounds == 0) return;
  const CueSound* entry = FindCue(cue);
  if (!entry) return;
  if (!entry->resource) {
    // A system sound: the platform's default plays when the file is missing.
    sndPlaySoundW(entry->file, SND_ASYNC);
    return;
  }
  if (!sndPlaySoundW(entry->file, SND_NODEFAULT | SND_ASYNC)) {
    PlaySoundW(entry->resource, GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC);
  }
}
