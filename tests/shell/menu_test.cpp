// The menu bar and the game's menu: Undo's graying and what it takes back,
// New, About, help and Exit.
#include <cstring>

#include "rules/board_text.h"
#include "tests/shell/board_maker.h"
#include "tests/shell/program_fixture.h"
#include "view/main_window.h"

namespace {

using Menu = ProgramTest;

std::string BoardText() {
  char text[512];
  FormatBoard(text);
  return text;
}

// The colour word of every cell of a state file, column by column.
std::vector<int32_t> StoredColors(const std::vector<uint8_t>& file) {
  std::vector<int32_t> colors;
  for (int cell = 0; cell < kCellCount && file.size() >= 5120; ++cell) {
    int32_t color = 0;
    std::memcpy(&color, file.data() + cell * 20, 4);
    colors.push_back(color);
  }
  return colors;
}

// Cell (1, 1) of a 3 x 3 board in the 240 x 268 client area.
constexpr POINT kMiddleOf3x3{120, 140};

TEST_F(Menu, UndoLightsUpAfterABurstAndTakesItBackOnce) {
  StoreGame(
      "012\n"
      "001\n"
      "123\n");
  const std::vector<uint8_t> stored = StateBytes();
  Then([&] { EXPECT_TRUE(UndoGrayed()) << "after a start"; });
  Tap(kMiddleOf3x3);
  Tap(kMiddleOf3x3);
  Wait(kBurstTime);
  Then([&] {
    EXPECT_FALSE(UndoGrayed()) << "after a burst";
    EXPECT_EQ(Score(), 6);
    EXPECT_EQ(game.bursts, 1);
  });
  Pick(kUndoItem);
  Then([&] {
    EXPECT_EQ(BoardText(), "012\n001\n123\n");
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(game.bursts, 0);
    EXPECT_TRUE(UndoGrayed()) << "after an undo";
    EXPECT_EQ(Cues().back(), 2006);
    EXPECT_EQ(StoredColors(StateBytes()), StoredColors(stored)) << "the file holds the board as it was";
  });
  Pick(kUndoItem);
  Then([&] {
    EXPECT_EQ(Cues(), (std::vector<int>{2000, 2006})) << "a second undo does nothing";
    EXPECT_EQ(BoardText(), "012\n001\n123\n");
  });
  Run();
}

TEST_F(Menu, UndoPutsTheQueueBackInAFeedingStyle) {
  StoreGame(
      "012\n"
      "012\n"
      "012\n",
      GameStyle::Continuous);
  // Continuous keeps 20 pixels under the board: y0 = 86, row 1 at y 122..141.
  Tap(100, 130);
  Tap(100, 130);
  Wait(kBurstTime);
  Then([&] { EXPECT_EQ(game.inflowPosition, 1) << "an emptied column was fed"; });
  Pick(kUndoItem);
  Then([&] {
    EXPECT_EQ(game.inflowPosition, 0);
    EXPECT_EQ(BoardText(), "012\n012\n012\n");
  });
  Run();
}

TEST_F(Menu, NewGraysUndo) {
  UseDefaults();
  settings.confirmNewGame = 0;
  StoreGame(
      "0012\n"
      "3411\n");
  Tap(100, 130);  // (0, 0) and (1, 0): x0 = 80, y0 = 110
  Tap(100, 130);
  Wait(kBurstTime);
  Then([&] { EXPECT_FALSE(UndoGrayed()); });
  Tap(kNewButton);
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(game.columns, 11) << "a new game";
    EXPECT_TRUE(UndoGrayed()) << "after New";
  });
  Run();
}

TEST_F(Menu, AboutClosesWithDoneOrCancelAndLeavesTheGame) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  std::vector<uint8_t> stored = StateBytes();
  for (bool cancel : {false, true}) {
    Pick(kAboutItem);
    Then([&] {
      HWND about = GetActiveWindow();
      EXPECT_NE(about, MainWindow);
      EXPECT_EQ(WindowText(about), u"Vededuda");
      RECT frame{};
      GetWindowRect(about, &frame);
      EXPECT_EQ(frame.top, 0);
      EXPECT_EQ(frame.right - frame.left, 240) << "the dialog fills the screen";
    });
    if (cancel) {
      Key(VK_ESCAPE);
    } else {
      Tap(kNewButton);  // the dialog's only button, "Done"
    }
    Then([&] {
      EXPECT_EQ(GetActiveWindow(), MainWindow);
      EXPECT_NE(ScreenAt(20, 32), RGB(255, 255, 255)) << "the board is back";
      ScreenOnFailure("after_about");
    });
  }
  Run();
  EXPECT_EQ(StateBytes(), stored);
}

TEST_F(Menu, HelpStartsTheViewerEachTimeAndLeavesTheGame) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  const std::vector<uint8_t> stored = StateBytes();
  Then([&] { EXPECT_EQ(SendMessageW(MainWindow, WM_HELP, 0, 0), 0); });
  Key(VK_F1);  // the help key asks for help the same way
  Run();
  const auto& started = HeadlessProcessLog();
  ASSERT_EQ(started.size(), 2u);
  for (const auto& program : started) {
    ASSERT_EQ(program.size(), 2u);
    EXPECT_EQ(program[0], "xdg-open");
    EXPECT_TRUE(program[1].ends_with("/docs/help/vededuda.htm")) << program[1];
  }
  EXPECT_EQ(StateBytes(), stored);
}

TEST_F(Menu, ExitEndsWithZeroAndWritesNothing) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Tap(115, 135);  // a marked group is not saved either
  Then([&] { EXPECT_EQ(selection.active, 1); });
  const std::vector<uint8_t> stored = StateBytes();
  Pick(kExitItem);
  EXPECT_EQ(Run(), 0);
  EXPECT_LT(HeadlessNow(), ScriptTime() + 100) << "Exit ended the program at once";
  EXPECT_EQ(StateBytes(), stored);
}

}  // namespace
