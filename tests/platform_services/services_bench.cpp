// Figures of the layer's services: reading a wave image, playing a wave
// file of the data folder, a cue as the game plays it with a sound file of
// the player's beside it, and one round trip of the single-copy channel.
#include <benchmark/benchmark.h>

#include "platform/resources.h"
#include "platform/services/channel.h"
#include "platform/services/channel_path.h"
#include "platform/services/wave.h"
#include "platform/single_copy.h"
#include "platform/system.h"
#include "resources/program_identity.h"
#include "tests/platform_services/fake_backend.h"
#include "tests/platform_services/scratch.h"
#include "tests/support/wave_file.h"

namespace {

// About the length of the longest sound of the game.
std::vector<uint8_t> LongWave() {
  WaveShape shape;
  shape.rate = 11025;
  shape.samples.assign(21157, 0x80);
  shape.leadingChunk = Chunk("LIST", std::vector<uint8_t>(37, 'x'));
  return MakeWave(shape);
}

void ParseLongWave(benchmark::State& state) {
  const auto image = LongWave();
  for (auto _ : state) {
    SoundData sound{};
    benchmark::DoNotOptimize(ParseWave(image, &sound));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(ParseLongWave);

void PlayWaveFile(benchmark::State& state) {
  ScratchFolder data;
  ScopedVariable home("XDG_DATA_HOME", data.path().c_str());
  data.Write("vededuda/vaza_highscore.wav", LongWave());
  for (auto _ : state) {
    benchmark::DoNotOptimize(sndPlaySoundW(u"vaza_highscore.wav", SND_NODEFAULT | SND_ASYNC));
    backendLog.sounds.clear();
  }
}
BENCHMARK(PlayWaveFile);

// A cue as the game plays one after a burst: the player's file when it
// plays, else the built-in sound. Argument: the bytes of samples in the
// player's vaza_pop.wav, 0 for none. 16-bit stereo at 44100 Hz, so 16 MB
// is a minute and a half.
void CueWithPlayersFile(benchmark::State& state) {
  ScratchFolder data;
  ScopedVariable home("XDG_DATA_HOME", data.path().c_str());
  if (const auto bytes = static_cast<size_t>(state.range(0)); bytes > 0) {
    WaveShape shape;
    shape.rate = 44100;
    shape.channels = 2;
    shape.bitsPerSample = 16;
    shape.samples.assign(bytes, 0x11);
    data.Write("vededuda/vaza_pop.wav", MakeWave(shape));
  }
  const auto builtIn = LongWave();
  const ResourceEntry table[] = {{u"WAVE", u"WAV_POP", builtIn.data(), builtIn.size()}};
  SetModuleResources(table);
  for (auto _ : state) {
    if (!sndPlaySoundW(u"vaza_pop.wav", SND_NODEFAULT | SND_ASYNC))
      PlaySoundW(u"wav_pop", GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC);
    backendLog.sounds.clear();
  }
  SetModuleResources({});
}
BENCHMARK(CueWithPlayersFile)
    ->Arg(0)
    ->Arg(40 * 1024)
    ->Arg(1000 * 1000)
    ->Arg(16 * 1024 * 1024 - 64)
    ->Unit(benchmark::kMicrosecond);

void ChannelRoundTrip(benchmark::State& state) {
  ScratchFolder runtime;
  ScopedVariable variable("XDG_RUNTIME_DIR", runtime.path().c_str());
  PublishWindow(u"Vededuda", u"Vededuda");
  const std::string path(TextView(ChannelPath(u"Vededuda", u"Vededuda")));
  for (auto _ : state) {
    benchmark::DoNotOptimize(AskChannel(path, ChannelRequest::Probe));
  }
  WithdrawPublishedWindows();
}
BENCHMARK(ChannelRoundTrip);

}  // namespace

int main(int argc, char** argv) {
  UseIdentity(&GameIdentity());
  UseBackend(&fakeBackend);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
