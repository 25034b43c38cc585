// What the player sees first: the intro and its splash, a stored game, or a
// game started at once.
#include "tests/support/board_maker.h"
#include "tests/support/program_fixture.h"

#include "shell/shell.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "records/state_file.h"
#include "tests/support/table_cases.h"

namespace {

using Start = ProgramTest;

// The splash picture stands at (2, 60) exactly as the resource has it.
void ExpectSplashOnScreen() {
  HBITMAP splash = LoadBitmapW(GetModuleHandleW(nullptr), u"SPLASH");
  ASSERT_NE(splash, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, splash);
  int wrong = 0;
  for (int y = 0; y < 56; y += 5) {
    for (int x = 0; x < 172; x += 5) {
      if (GetPixel(dc, x, y) != ScreenAt(2 + x, 60 + y)) ++wrong;
    }
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(splash);
  EXPECT_EQ(wrong, 0) << "pixels of the splash that differ";
}

struct IntroCase : NamedCase {
  int32_t burstAnimation;
  DWORD length;   // of the intro's pauses
  DWORD lastPop;  // when the third cue starts
};

class IntroLength : public ProgramTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroLength, AFirstStartPlaysTheIntroAndLeavesTheSplash) {
  const IntroCase c = GetParam();
  if (c.burstAnimation == 0) {
    UseDefaults();
    settings.burstAnimation = 0;
    StoreState();
  }
  StartAt(c.length - kStep);
  Then([&] { EXPECT_EQ(sharedWords.IntroRunning, 1) << "the intro's last pause still runs"; });
  StartAt(c.length);
  Then([&] {
    EXPECT_EQ(sharedWords.IntroRunning, 0);
    EXPECT_EQ(sharedWords.SplashShowing, 1);
    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_TRUE(UndoGrayed());
    ExpectSplashOnScreen();
    ScreenOnFailure("splash");
  });
  Run();
  EXPECT_EQ(Cues(), (std::vector<int>{2000, 2000, 2001}));
  ASSERT_EQ(HeadlessSoundLog().size(), 3u);
  EXPECT_EQ(HeadlessSoundLog()[2].time, c.lastPop);
}

INSTANTIATE_TEST_SUITE_P(Start, IntroLength,
                         ::testing::Values(IntroCase{"BurstAnimationOn", 1, 2250, 2050},
                                           IntroCase{"BurstAnimationOff", 0, 1650, 1650}),
                         CaseName<IntroCase>);

TEST_F(Start, TheMenuBarShowsFromTheIntrosFirstFrame) {
  StartAt(100);
  Then([&] {
    EXPECT_EQ(sharedWords.IntroRunning, 1);
    EXPECT_NE(ScreenAt(120, 268), RGB(255, 255, 255)) << "the bar's top rule";
    int ink = 0;
    for (int y = 270; y < 294; ++y)
      for (int x = 0; x < 44; ++x) ink += ScreenAt(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 20) << "the label of New";
    ScreenOnFailure("intro");
  });
  Run();
}

TEST_F(Start, TheSplashRefusesTapsUntilNewStartsAGame) {
  StartAt(2300);
  Tap(100, 100);
  Then([&] {
    EXPECT_EQ(Cues().back(), 2005);
    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_FALSE(StateExists()) << "the intro and the refusal write nothing";
  });
  Tap(kNewButton);
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(sharedWords.SplashShowing, 0);
    EXPECT_EQ(game.columns, 11);
    EXPECT_EQ(game.rows, 12);
    EXPECT_EQ(StateBytes().size(), 8152u) << "the new game is saved";
    EXPECT_NE(ScreenAt(20, 32), RGB(255, 255, 255)) << "the new board is painted";
    ScreenOnFailure("new");
  });
  EXPECT_EQ(Run(), 0);
}

TEST_F(Start, AStoredGameResumesCentredWithoutMarksAndUndoGrayed) {
  UseDefaults();
  StoreGame(
      "00112\n"
      "00112\n"
      "33440\n"
      "33441\n"
      "22001\n");
  // A mark stored with the board is dropped at the start.
  std::vector<uint8_t> bytes = StateBytes();
  bytes[(0 * 16 + 0) * 20 + 16] = 1;
  {
    std::FILE* file = std::fopen(StatePath().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(cursor.column, 2);
    EXPECT_EQ(cursor.row, 2);
    EXPECT_EQ(selection.active, 0);
    EXPECT_EQ(CellAt(0, 0).selected, 0);
    EXPECT_TRUE(UndoGrayed());
    EXPECT_EQ(sharedWords.SplashShowing, 0);
    EXPECT_TRUE(Cues().empty()) << "no intro";
    // Five columns centred in 240 pixels: x0 = 70; five rows: y0 = 76.
    EXPECT_EQ(CellAt(0, 0).x, 70);
    EXPECT_EQ(CellAt(0, 0).y, 92);
    EXPECT_NE(ScreenAt(80, 102), RGB(255, 255, 255)) << "the stored board is painted";
    EXPECT_EQ(ScreenAt(60, 102), RGB(255, 255, 255));
    ScreenOnFailure("resumed");
  });
  EXPECT_EQ(Run(), 0);
}

// The window's own board, 11 x 12 and full: the middle cell of an even
// number of rows is the lower of the two middle ones.
TEST_F(Start, AResumedFullBoardCentresTheCursorOnColumnFiveRowSix) {
  StoreGame(OnePairBoard(11, 12, 0, 0).c_str());
  Then([&] {
    EXPECT_EQ(cursor.column, 5);
    EXPECT_EQ(cursor.row, 6);
  });
  EXPECT_EQ(Run(), 0);
}

TEST_F(Start, WithoutTheIntroAGameStartsWhileTheWindowIsMade) {
  UseDefaults();
  settings.showIntro = 0;
  StoreState();
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(sharedWords.SplashShowing, 0);
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(game.columns, 11);
    EXPECT_EQ(CellAt(0, 0).x, 10);
    EXPECT_EQ(CellAt(0, 0).y, 22);
    EXPECT_TRUE(UndoGrayed());
    EXPECT_NE(ScreenAt(20, 32), RGB(255, 255, 255)) << "the board is painted";
    ScreenOnFailure("started");
  });
  EXPECT_EQ(Run(), 0);
}

// Damaged files whose every value is in range, played after the load.
class DamagedStart : public ProgramTest {
 protected:
  // Cell (1, 1) of a 3 x 3 board in the 240 x 268 client area, in a group of three.
  static constexpr POINT kMiddle{120, 140};
  void StoreWith(size_t offset, int32_t value, GameStyle style = GameStyle::Standard,
                 int32_t inflowColor = 1) {
    UseDefaults();
    StoreGame("012\n001\n123\n", style, inflowColor);
    std::vector<uint8_t> bytes = StateBytes();
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    std::ofstream(StatePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
};

// Any non-zero flag counts as set: the stored game goes on, no intro plays,
// and nothing is counted that was never played.
TEST_F(DamagedStart, AGameInProgressFlagOfTwoResumesTheGame) {
  StoreWith(kStatusOffset + offsetof(StatusBlock, gameInProgress), 2);
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(sharedWords.SplashShowing, 0);
    EXPECT_TRUE(Cues().empty()) << "no intro";
  });
  Tap(kMiddle);
  Then([&] { EXPECT_EQ(selection.count, 3) << "the tap marks the stored group"; });
  Run();
  EXPECT_EQ(stats.styles[0].games, 0);
  EXPECT_EQ(stats.styles[0].highScore, 0);
}

// The burst counter wraps as the device's words do, both ways.
TEST_F(DamagedStart, ABurstCountAtTheTopWrapsAndUndoWrapsItBack) {
  StoreWith(kGameOffset + offsetof(GameRecord, bursts), INT32_MAX);
  Tap(kMiddle);
  Tap(kMiddle);
  Wait(kBurstTime);
  Then([&] { EXPECT_EQ(game.bursts, INT32_MIN); });
  Pick(kUndoItem);
  Then([&] { EXPECT_EQ(game.bursts, INT32_MAX); });
  Run();
}

// A feeding game whose queue holds a column without a bubble is not
// resumed: it would leave a hole in the middle of play. The next game
// gets a whole queue.
TEST_F(DamagedStart, AFeedingGameWithAnEmptyQueueColumnIsNotResumed) {
  StoreWith(kStatusOffset + offsetof(StatusBlock, gameInProgress), 1, GameStyle::Continuous,
            kNoColor);
  StartAt(2300);  // after the intro
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_EQ(sharedWords.SplashShowing, 1);
  });
  Tap(kNewButton);
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(game.style, GameStyle::Continuous);
    for (const auto& column : game.inflow) EXPECT_NE(column[0], kNoColor);
  });
  Run();
}

}  // namespace
