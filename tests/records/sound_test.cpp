// The sound cues: the table, the silence switch, and a wave file of the
// data folder that takes the place of a built-in sound.
#include <fstream>

#include "records/sound_cues.h"
#include "tests/support/board_maker.h"
#include "tests/support/files.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_cases.h"
#include "tests/support/wave_file.h"

namespace {

using Sounds = ProgramTest;

TEST_F(Sounds, NumbersWithoutACueStaySilent) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Then([&] {
    for (int32_t number : {2004, 1999, 2007, 0, -1}) PlayCue(static_cast<SoundCue>(number));
    EXPECT_TRUE(HeadlessSoundLog().empty());
    PlayCue(SoundCue::Undo);
    EXPECT_EQ(Cues(), std::vector<int>{2006});
  });
  Run();
}

TEST_F(Sounds, SoundsOffSilencesEveryCueTheRefusalToo) {
  UseDefaults();
  settings.playSounds = 0;
  StoreState();
  StartAt(2300);
  Tap(100, 100);  // on the splash
  Then([&] {
    for (int32_t number : {2000, 2001, 2002, 2003, 2005, 2006})
      PlayCue(static_cast<SoundCue>(number));
  });
  Run();
  EXPECT_TRUE(HeadlessSoundLog().empty());
}

// A RIFF WAVE file, PCM, mono, 8 bits, of the rate and length given.
void WriteWave(const std::filesystem::path& path, uint32_t rate, uint32_t samples) {
  WaveShape shape;
  shape.rate = rate;
  shape.samples.resize(samples);
  for (uint32_t i = 0; i < samples; ++i) shape.samples[i] = static_cast<uint8_t>(i % 2 ? 100 : 156);
  ASSERT_TRUE(WriteBytes(path, MakeWave(shape))) << path;
}

TEST_F(Sounds, AWaveFileInTheDataFolderPlaysInsteadOfTheBuiltInPop) {
  WriteWave(DataFolder() / "vaza_pop.wav", 22050, 321);
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Tap(115, 135);
  Tap(115, 135);
  Wait(kBurstTime);
  Run();
  ASSERT_EQ(HeadlessSoundLog().size(), 1u);
  EXPECT_EQ(HeadlessSoundLog()[0].rate, 22050);
  EXPECT_EQ(HeadlessSoundLog()[0].bytes, 321u);
  EXPECT_EQ(Cues(), std::vector<int>{2000}) << "the pop, by its file's name";
}

struct BurstCase : NamedCase {
  const char* board;
  int cue;
};

// Groups of 6 and 7 of colour 0 in the top left corner; the rest keeps a move.
constexpr BurstCase kBursts[] = {
    {"SixBubbles", "000111\n000222\n343433\n", 2000},
    {"SevenBubbles", "000011\n000222\n343433\n", 2001},
};

class BurstCue : public ProgramTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstCue, TheBurstsSizeChoosesThePop) {
  StoreGame(GetParam().board);
  // Six columns: x0 = 60; three rows: y0 = 96, so row 0 spans y 112..131.
  Tap(65, 120);
  Tap(65, 120);
  Wait(kBurstTime);
  Run();
  EXPECT_EQ(Cues(), std::vector<int>{GetParam().cue});
}

INSTANTIATE_TEST_SUITE_P(Sounds, BurstCue, ::testing::ValuesIn(kBursts), CaseName<BurstCase>);

}  // namespace
