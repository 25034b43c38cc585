/*
 * Plays sounds by name through sndPlaySoundW and PlaySoundW and compares what the fake backend
 * logged with the samples that went in. The fixture points XDG_DATA_HOME at a scratch folder, so a
 * wave written under vededuda/ there is what a file name leads to, while resources come from a
 * table set for the module. The log is shared state that grows with each sound played, so a test
 * that plays repeatedly empties it before it counts entries or reads the first one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "platform/resources.h"
#include "platform/services/critical_sound.h"
#include "platform/services/wave.h"
#include "platform/system.h"
#include "tests/platform_services/fake_backend.h"
#include "tests/platform_services/scratch.h"
#include "tests/support/wave_file.h"

namespace {

const std::vector<uint8_t> kPopSamples = {0x10, 0x20, 0x30, 0x40, 0x50};

std::vector<uint8_t> PopWave() {
  WaveShape shape;
  shape.samples = kPopSamples;
  return MakeWave(shape);
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override { ResetBackendLog(); }
  std::string DataFile(const std::string& name) const { return data.path() + "/vededuda/" + name; }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    data.Write("vededuda/" + name, bytes);
  }
  // Exactly one logged sound is required, so a default played on top of another sound fails too.
  // The size is tested first because entry 0 does not exist in an empty log.
  static bool PlayedCritical() {
    const SoundData critical = CriticalSound();
    return backendLog.sounds.size() == 1 &&
           backendLog.sounds[0].samples ==
               std::vector<uint8_t>(critical.samples, critical.samples + critical.bytes) &&
           backendLog.sounds[0].name == u"Critical.wav";
  }

  // Must stay above the variable below: members are built in order, and that one takes this
  // folder's path. They go in reverse, so the folder outlives the variable naming it.
  ScratchFolder data;
  ScopedVariable home{"XDG_DATA_HOME", data.path().c_str()};
};

TEST_F(Sound, PlaysAFileOfTheDataFolderByBareOrDeviceName) {
  Write("vaza_pop.wav", PopWave());
  for (LPCWSTR name : {u"vaza_pop.wav", u"\\Windows\\vaza_pop.wav"}) {
    ResetBackendLog();
    EXPECT_EQ(sndPlaySoundW(name, SND_NODEFAULT | SND_ASYNC), TRUE);
    ASSERT_EQ(backendLog.sounds.size(), 1u);
    EXPECT_EQ(backendLog.sounds[0].samples, kPopSamples);
    EXPECT_EQ(backendLog.sounds[0].rate, 8000);
    EXPECT_EQ(backendLog.sounds[0].name, name) << "the backend is told the name as given";
  }
}

// Missing, damaged, not a regular file, too large: with SND_NODEFAULT the
// call fails and nothing plays; without it the default sound plays.
TEST_F(Sound, AFileThatCannotPlayFallsBackOnlyWithoutNoDefault) {
  // Twelve bytes in all: the header claims 0xFFFFFFFF bytes to come and no chunk follows.
  Write("damaged.wav", {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E'});
  std::filesystem::create_directories(DataFile("folder.wav"));
  // Opening a fifo to read normally waits for a writer, and there is none here, so a player that
  // opened it plainly would hang the test.
  ASSERT_EQ(mkfifo(DataFile("fifo.wav").c_str(), 0600), 0);
  Write("huge.wav", PopWave());
  // Growing the file appends zeros after a good wave, and the parser accepts bytes after the RIFF
  // chunk, so the size is what has it refused.
  ASSERT_EQ(truncate(DataFile("huge.wav").c_str(), 17 * 1024 * 1024), 0);

  for (LPCWSTR name : {u"missing.wav", u"damaged.wav", u"folder.wav", u"fifo.wav", u"huge.wav",
                       u"\\Storage\\vaza_pop.wav"}) {
    ResetBackendLog();
    EXPECT_EQ(sndPlaySoundW(name, SND_NODEFAULT | SND_ASYNC), FALSE);
    EXPECT_TRUE(backendLog.sounds.empty());
    // No reset is needed in between: the failed call has just been shown to leave the log empty.
    EXPECT_EQ(sndPlaySoundW(name, SND_ASYNC), TRUE);
    EXPECT_TRUE(PlayedCritical());
  }
}

// A file is decoded once and kept while its size and time stay the same:
// here the bytes change under an unchanged size and time, and the kept
// sound plays; a new time has it read again.
TEST_F(Sound, AFileIsReadOnceAndAgainWhenItsTimeOrSizeChanges) {
  // Plays a file and gives back the samples that reached the backend, or none if nothing did, so
  // that a failure shows up as a mismatch and not as a read of an empty log.
  const auto played = [](LPCWSTR name) {
    ResetBackendLog();
    EXPECT_EQ(sndPlaySoundW(name, SND_NODEFAULT | SND_ASYNC), TRUE);
    return backendLog.sounds.empty() ? std::vector<uint8_t>() : backendLog.sounds[0].samples;
  };
  WaveShape other;
  // Five samples, as many as kPopSamples, so both waves make files of the same size.
  other.samples = {0x90, 0x80, 0x70, 0x60, 0x50};
  Write("vaza_pop.wav", PopWave());
  Write("vaza_end.wav", MakeWave(other));
  EXPECT_EQ(played(u"vaza_pop.wav"), kPopSamples);
  EXPECT_EQ(played(u"vaza_end.wav"), other.samples) << "each file is kept apart";

  struct stat before {};
  ASSERT_EQ(stat(DataFile("vaza_pop.wav").c_str(), &before), 0);
  Write("vaza_pop.wav", MakeWave(other));
  // Both times go back to the nanosecond, since the rewrite has just changed them; with the size
  // equal too, nothing in the file's status gives the new bytes away.
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, DataFile("vaza_pop.wav").c_str(), times, 0), 0);
  EXPECT_EQ(played(u"vaza_pop.wav"), kPopSamples) << "read again though nothing told of a change";

  const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
  ASSERT_EQ(utimensat(AT_FDCWD, DataFile("vaza_pop.wav").c_str(), later, 0), 0);
  EXPECT_EQ(played(u"vaza_pop.wav"), other.samples);
  WaveShape longer = other;
  longer.samples.insert(longer.samples.end(), {0x40, 0x30});
  Write("vaza_pop.wav", MakeWave(longer));
  // The same time as at the last play, so the two added samples, which make the file longer, are
  // the one difference left.
  ASSERT_EQ(utimensat(AT_FDCWD, DataFile("vaza_pop.wav").c_str(), later, 0), 0);
  EXPECT_EQ(played(u"vaza_pop.wav"), longer.samples) << "a new size alone";
}

// The cap is a few seconds of audio: a file of exactly that size plays,
// one of a byte more is refused unread, and so is a valid wave of 16 MB,
// a minute and a half of CD sound that no cue plays to its end.
TEST_F(Sound, AFileUpToTheCapPlaysAndOneBeyondItIsRefused) {
  WaveShape minute;
  minute.rate = 44100;
  minute.channels = 2;
  minute.bitsPerSample = 16;
  minute.samples.assign(size_t{16} * 1000 * 1000, 0x11);
  Write("vaza_pop.wav", MakeWave(minute));
  EXPECT_EQ(sndPlaySoundW(u"vaza_pop.wav", SND_NODEFAULT | SND_ASYNC), FALSE);

  // Whatever MakeWave puts before the samples, found by subtraction; the sample count is even
  // here, so no pad byte is counted in.
  const size_t header = MakeWave(minute).size() - minute.samples.size();
  minute.samples.resize(kMaxWaveBytes - header);
  Write("vaza_pop.wav", MakeWave(minute));
  ASSERT_EQ(std::filesystem::file_size(DataFile("vaza_pop.wav")), kMaxWaveBytes);
  EXPECT_EQ(sndPlaySoundW(u"vaza_pop.wav", SND_NODEFAULT | SND_ASYNC), TRUE);
  // Two bytes, as a single one would make the data chunk odd and be padded to the same file size.
  minute.samples.resize(minute.samples.size() + 2);
  Write("vaza_pop.wav", MakeWave(minute));
  ResetBackendLog();
  EXPECT_EQ(sndPlaySoundW(u"vaza_pop.wav", SND_NODEFAULT | SND_ASYNC), FALSE);
  EXPECT_TRUE(backendLog.sounds.empty());
}

TEST_F(Sound, CriticalIsTheSynthesisedBeep) {
  const SoundData critical = CriticalSound();
  EXPECT_EQ(critical.bitsPerSample, 8);
  EXPECT_EQ(critical.channels, 1);
  EXPECT_GT(critical.bytes, 1000u);
  // Two tones with a rest between them: a run of silence inside the sound.
  const std::span<const uint8_t> samples(critical.samples, critical.bytes);
  const auto loud = [](uint8_t s) { return s != 128; };
  // Silence in unsigned 8-bit audio is 128. The search from the back, turned round by base(), ends
  // one past the last loud sample, so silence at either end is not counted: in 128 130 128 128 140
  // 128 the loop covers indexes 1 to 4 and finds a rest of 2.
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  size_t run = 0;
  size_t longestRest = 0;
  for (auto it = first; it != last; ++it) {
    run = loud(*it) ? 0 : run + 1;
    longestRest = std::max(longestRest, run);
  }
  // A tone may touch 128 as it crosses the middle, so a few silent samples prove no rest; a
  // hundred in a row do.
  EXPECT_GE(longestRest, 100u);

  EXPECT_EQ(sndPlaySoundW(u"Critical.wav", SND_ASYNC), TRUE);
  EXPECT_TRUE(PlayedCritical());
}

TEST_F(Sound, ANullNameStopsTheSound) {
  EXPECT_EQ(sndPlaySoundW(nullptr, 0), TRUE);
  EXPECT_EQ(PlaySoundW(nullptr, nullptr, 0), TRUE);
  EXPECT_EQ(backendLog.stops, 2);
  EXPECT_TRUE(backendLog.sounds.empty());
}

TEST_F(Sound, PlaysAWaveResourceWhateverTheCaseOfItsName) {
  const auto pop = PopWave();
  // Five samples and a pad byte make an image of 50 bytes; cut to 47 it is shorter than its RIFF
  // header says.
  const std::vector<uint8_t> damaged(pop.begin(), pop.end() - 3);
  // The entries point into the two vectors above, which must live as long as the table is in use.
  // WAV_OTHER has playable bytes under another type, so a lookup by name alone would wrongly play
  // it.
  const ResourceEntry table[] = {
      {u"WAVE", u"WAV_POP", pop.data(), pop.size()},
      {u"WAVE", u"WAV_BAD", damaged.data(), damaged.size()},
      {RT_RCDATA, u"WAV_OTHER", pop.data(), pop.size()},
  };
  SetModuleResources(table);
  const HMODULE module = GetModuleHandleW(nullptr);

  EXPECT_EQ(PlaySoundW(u"wav_pop", module, SND_RESOURCE | SND_ASYNC), TRUE);
  ASSERT_EQ(backendLog.sounds.size(), 1u);
  EXPECT_EQ(backendLog.sounds[0].samples, kPopSamples);
  EXPECT_EQ(backendLog.sounds[0].name, u"wav_pop");

  // A resource that cannot be played stays silent: no default sound for it.
  for (LPCWSTR name : {u"wav_bad", u"wav_other", u"wav_missing"}) {
    EXPECT_EQ(PlaySoundW(name, module, SND_RESOURCE | SND_ASYNC), FALSE);
  }
  // Still the one sound from wav_pop: the log was not emptied, so this covers the three refused
  // names together.
  EXPECT_EQ(backendLog.sounds.size(), 1u);
  // The table is a local array and the module may hold no more than a span of it, so it is taken
  // out before the array goes.
  SetModuleResources({});
}

TEST_F(Sound, PlaySoundWithoutResourceFlagReadsTheFile) {
  Write("vaza_end.wav", PopWave());
  EXPECT_EQ(PlaySoundW(u"vaza_end.wav", nullptr, SND_FILENAME | SND_NODEFAULT | SND_ASYNC), TRUE);
  EXPECT_EQ(PlaySoundW(u"vaza_gone.wav", nullptr, SND_FILENAME | SND_NODEFAULT | SND_ASYNC), FALSE);
  EXPECT_EQ(backendLog.sounds.size(), 1u);
}

}  // namespace
