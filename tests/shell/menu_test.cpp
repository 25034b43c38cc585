// The menu bar and the game's menu: Undo's graying and what it takes back,
// New, About, help and Exit.
#include <cstring>

#include "platform/ui/look.h"
#include "resources/resource_ids.h"
#include "rules/board_text.h"
#include "tests/support/board_maker.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_cases.h"
#include "view/main_window.h"

namespace {

using Menu = ProgramTest;

// A full 11 x 12 board formats to 12 lines of 11 characters and a newline, 144 in all, so the 512
// characters leave ample room for it and the closing zero.
std::string BoardText() {
  char text[512];
  FormatBoard(text);
  return text;
}

// The colour word of every cell of a state file, column by column.
std::vector<int32_t> StoredColors(const std::vector<uint8_t>& file) {
  std::vector<int32_t> colors;
  // A file shorter than 5120 bytes gives an empty list instead of a read past its end. Each cell
  // takes 20 bytes, so cell 3 begins at byte 60, and its first four bytes are the colour.
  for (int cell = 0; cell < kCellCount && file.size() >= 5120; ++cell) {
    int32_t color = 0;
    std::memcpy(&color, file.data() + cell * 20, 4);
    colors.push_back(color);
  }
  return colors;
}

// Cell (1, 1) of a 3 x 3 board in the 240 x 268 client area.
constexpr POINT kMiddleOf3x3{120, 140};

// The first tap marks the group under (1, 1) and the second bursts it. The group is the three 0s
// at (0, 0), (0, 1) and (1, 1), worth 6 points. The calls before Run only queue steps, so the file
// is read into stored before the program plays.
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
    // Only the colour words are compared, so other bytes of the file may differ after a burst and
    // its undo.
    EXPECT_EQ(StoredColors(StateBytes()), StoredColors(stored))
        << "the file holds the board as it was";
  });
  Pick(kUndoItem);
  Then([&] {
    // The whole list is compared, not just its end: one cue for the burst, one for the undo, and
    // none added by the second pick.
    EXPECT_EQ(Cues(), (std::vector<int>{2000, 2006})) << "a second undo does nothing";
    EXPECT_EQ(BoardText(), "012\n001\n123\n");
  });
  Run();
}

// Each column holds a single colour, so bursting the three 0s empties column 0 and makes the style
// feed a new one. Undo then has two things to restore, the cells and the place in the queue of
// coming columns.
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
  // With the question turned off, the tap on New starts the game directly and no dialog stands
  // between it and the checks.
  settings.confirmNewGame = 0;
  StoreGame(
      "0012\n"
      "3411\n");
  // Column 0 covers x 80..99, so x = 100 is the first pixel of column 1. Row 0 begins 16 pixels
  // below y0 and spans y 126..145. The tap thus hits the second 0 of the pair.
  Tap(100, 130);  // (0, 0) and (1, 0): x0 = 80, y0 = 110
  Tap(100, 130);
  Wait(kBurstTime);
  Then([&] { EXPECT_FALSE(UndoGrayed()); });
  Tap(kNewButton);
  Then([&] {
    EXPECT_EQ(status.gameInProgress, 1);
    // The stored board had 4 columns, so 11 shows that a fresh board replaced it.
    EXPECT_EQ(game.columns, 11) << "a new game";
    EXPECT_TRUE(UndoGrayed()) << "after New";
  });
  Run();
}

TEST_F(Menu, AboutClosesWithDoneOrCancelAndLeavesTheGame) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  std::vector<uint8_t> stored = StateBytes();
  // Both ways of closing are queued in one script and played in a single run. The callbacks run
  // after this loop has ended, so they must not use cancel, which they would capture by reference.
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
      // With x0 = 10 and row 0 at y = 22, the point (20, 32) is the middle of cell (0, 0), where a
      // bubble is drawn. White there would mean that the dialog's background is still on the
      // screen.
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
  // The message is sent directly here and raised by F1 in the next step, so the log must end up
  // with two launches.
  Then([&] { EXPECT_EQ(SendMessageW(MainWindow, WM_HELP, 0, 0), 0); });
  Key(VK_F1);  // the help key asks for help the same way
  Run();
  const auto& started = HeadlessProcessLog();
  // The sizes are asserted before the elements are read, since an index past the end of a shorter
  // vector would be undefined.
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
  // Although it stands after the tap, this reads the file before the script runs, so it holds what
  // StoreGame wrote and no trace of the mark.
  const std::vector<uint8_t> stored = StateBytes();
  Pick(kExitItem);
  EXPECT_EQ(Run(), 0);
  // The clock must stand within 100 ms of the script's end. A program that missed the command and
  // ran on would still be caught here, even if it later ended with 0.
  EXPECT_LT(HeadlessNow(), ScriptTime() + 100) << "Exit ended the program at once";
  EXPECT_EQ(StateBytes(), stored);
}

// The keys a desktop player reaches for: second ways to the menu's commands.
bool Lit(POINT item) { return ScreenAt(item.x, item.y - 8) != RGB(255, 255, 255); }
// The buffer starts zeroed, so a window without a title gives an empty string. Titles longer than
// 63 characters are cut.
std::u16string ActiveTitle() {
  WCHAR title[64] = {};
  GetWindowTextW(GetActiveWindow(), title, 64);
  return title;
}

TEST_F(Menu, F10AndTheMenuKeyOpenTheMenuWithItsFirstChoiceLit) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  const std::vector<uint8_t> stored = StateBytes();
  Key(VK_F10);
  Then([&] {
    EXPECT_TRUE(Lit(kNewGameItem))
        << "New Game, the first item that can be chosen (Undo is grayed)";
    EXPECT_FALSE(Lit(kUndoItem));
    ScreenOnFailure("menu_by_key");
  });
  Key(VK_DOWN);  // over the separator to Statistics
  Key(VK_RETURN);
  Then([&] {
    EXPECT_NE(GetActiveWindow(), MainWindow);
    EXPECT_NE(GetDlgItem(GetActiveWindow(), StatisticsControl::StyleList), nullptr)
        << "the Statistics dialog is up";
  });
  Key(VK_RETURN);  // Enter in a dialog chooses Done
  Then([&] { EXPECT_EQ(GetActiveWindow(), MainWindow); });
  Key(VK_APPS);
  // Enter takes the lit first choice, so no arrow key is needed to reach New Game.
  Key(VK_RETURN);  // New Game, with moves left: the question
  Then([&] { EXPECT_EQ(ActiveTitle(), u"New Game?"); });
  Key(VK_ESCAPE);  // No
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(status.gameInProgress, 1);
  });
  Key(VK_F10);
  Key(VK_F10);     // the menu key again closes the menu
  // Had the second F10 left the menu open, this Enter would have chosen New Game and brought up
  // the question. The main window staying active is what proves the menu closed.
  Key(VK_RETURN);  // then Enter acts on the board, not in a menu
  Then([&] { EXPECT_EQ(GetActiveWindow(), MainWindow); });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StateBytes(), stored);
}

struct NewKeyCase : NamedCase {
  UINT modifier;  // 0: none
  UINT key;
};

class NewGameKey : public ProgramTest, public ::testing::WithParamInterface<NewKeyCase> {};

// The stored game still has moves left, so the shortcut has to ask before it gives the game up.
// Both shortcuts go through the same steps and differ only in the modifier.
TEST_P(NewGameKey, AsksMidGameAndStartsTheNextOnYes) {
  const NewKeyCase c = GetParam();
  StoreGame("012\n001\n123\n");
  Key('N');  // a letter alone is no command
  Then([&] { EXPECT_EQ(GetActiveWindow(), MainWindow); });
  if (c.modifier) {
    KeyWith(c.modifier, c.key);
  } else {
    Key(c.key);
  }
  Then([&] { EXPECT_EQ(ActiveTitle(), u"New Game?"); });
  Key(VK_LEFT);  // to Yes
  Key(VK_RETURN);
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(status.gameInProgress, 1);
    // The stored board is 3 columns wide, so this tells the new game from the old one going on.
    EXPECT_EQ(game.columns, 11) << "a new game on the whole client area";
    EXPECT_EQ(stats.styles[0].games, 1) << "the abandoned game is counted";
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Menu, NewGameKey,
                         ::testing::Values(NewKeyCase{"F2", 0, VK_F2},
                                           NewKeyCase{"CtrlN", VK_CONTROL, 'N'}),
                         CaseName<NewKeyCase>);

// No game is stored here, so there is nothing to abandon and F2 goes straight from the splash to a
// board.
TEST_F(Menu, F2OnTheSplashStartsAGameAtOnce) {
  StartAt(2300);
  Key(VK_F2);
  Then([&] {
    EXPECT_EQ(sharedWords.SplashShowing, 0);
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(GetActiveWindow(), MainWindow) << "no question without a game";
  });
  Run();
}

TEST_F(Menu, CtrlZUndoesOnlyWhileUndoIsEnabled) {
  StoreGame("012\n001\n123\n");
  // Nothing has been burst yet. An undo that went through would sound its cue, so the empty list
  // shows that the key was ignored.
  KeyWith(VK_CONTROL, 'Z');
  Then([&] { EXPECT_TRUE(Cues().empty()) << "nothing to undo"; });
  // The cursor starts on (1, 1), the middle of the board, so the first Enter marks the three 0s
  // there and the second bursts them for 6 points.
  Key(VK_RETURN);
  Key(VK_RETURN);
  Wait(kBurstTime);
  Key('Z');
  Then([&] { EXPECT_EQ(Score(), 6) << "Z alone is no command"; });
  KeyWith(VK_CONTROL, 'Z');
  Then([&] {
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Cues(), (std::vector<int>{2000, 2006}));
    EXPECT_TRUE(UndoGrayed());
  });
  KeyWith(VK_CONTROL, 'Z');
  Then([&] { EXPECT_EQ(Cues(), (std::vector<int>{2000, 2006})) << "grayed again"; });
  Run();
}

TEST_F(Menu, CtrlQLeavesWithZeroAndWritesNothing) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  const std::vector<uint8_t> stored = StateBytes();
  Key('Q');
  Then([&] { EXPECT_EQ(status.gameInProgress, 1) << "Q alone is no command"; });
  KeyWith(VK_CONTROL, 'Q');
  EXPECT_EQ(Run(), 0);
  EXPECT_LT(HeadlessNow(), ScriptTime() + 100) << "Ctrl+Q ended the program at once";
  EXPECT_EQ(StateBytes(), stored);
}

struct HelpCase : NamedCase {
  bool inDialog;
};

class HelpFails : public ProgramTest, public ::testing::WithParamInterface<HelpCase> {};

// Without a browser the player is told, in the window that asked, and the
// game goes on; F1 in a dialog asks for the same help.
TEST_P(HelpFails, F1WithoutAViewerSaysSoInABoxThatEnterCloses) {
  const bool inDialog = GetParam().inDialog;
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  // From here on, starting the viewer fails. The attempt is still logged, which lets the test
  // check what was asked for.
  HeadlessSetProcessResult(false);
  HWND asking = nullptr;
  if (inDialog) {
    Pick(kAboutItem);
    Then([&] { asking = GetActiveWindow(); });
  }
  Key(VK_F1);
  Then([&] {
    // A failed ASSERT leaves only this callback, and the script goes on. It guards the reads of
    // the first log entry below.
    ASSERT_EQ(HeadlessProcessLog().size(), 1u);
    EXPECT_TRUE(HeadlessProcessLog()[0][1].ends_with("/docs/help/vededuda.htm"));
    EXPECT_EQ(ActiveTitle(), u"Help");
    ScreenOnFailure("help_failed");
  });
  Key(VK_RETURN);
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), inDialog ? asking : MainWindow)
        << "the box closed, the window that asked is back";
    EXPECT_EQ(status.gameInProgress, 1);
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Menu, HelpFails,
                         ::testing::Values(HelpCase{"OnTheBoard", false},
                                           HelpCase{"InTheAboutDialog", true}),
                         CaseName<HelpCase>);

// Every line of a dialog that the program opens from its menu is one line
// in its box: a wrapped line would run into the one below it.
struct DialogCase : NamedCase {
  POINT item;
  // The template that the item above opens. The two must name the same dialog, because the test
  // measures the template's texts but converts its units with the open window.
  int resource;
};

class DialogLines : public ProgramTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogLines, EachTextFitsItsBoxOnOneLine) {
  const DialogCase c = GetParam();
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Pick(c.item);
  Then([&] {
    HWND dialog = GetActiveWindow();
    ASSERT_NE(dialog, MainWindow);
    HMODULE module = GetModuleHandleW(nullptr);
    const auto* layout = static_cast<const DialogTemplate*>(
        LoadResource(module, FindResourceW(module, MAKEINTRESOURCEW(c.resource), RT_DIALOG)));
    ASSERT_NE(layout, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    int texts = 0;
    for (const DialogControl& item : layout->controls) {
      const std::u16string_view kind = item.className;
      // SS_BITMAP is a style value of several bits, some of them shared with other static styles,
      // so the test compares the whole masked value instead of checking for nonzero.
      if (kind != u"STATIC" || (item.style & SS_BITMAP) == SS_BITMAP || !item.text) continue;
      RECT box{0, 0, item.cx, item.cy};
      // Templates give sizes in dialog units. This turns them into pixels for this dialog, and as
      // the box starts at 0, its right edge is its width.
      ASSERT_TRUE(MapDialogRect(dialog, &box));
      const std::u16string text = item.text;
      EXPECT_LE(look::TextWidth(dc, text, look::UiFont(look::Font::Normal)), box.right)
          << Narrow(text) << " in a box of " << item.cx << " units";
      ++texts;
    }
    DeleteDC(dc);
    // Without this, a template in which the loop found no text to measure would pass.
    EXPECT_GT(texts, 0);
    ScreenOnFailure("dialog");
  });
  Key(VK_ESCAPE);
  Run();
}

INSTANTIATE_TEST_SUITE_P(Menu, DialogLines,
                         ::testing::Values(DialogCase{"About", kAboutItem, 1020},
                                           DialogCase{"Options", kOptionsItem, 1040},
                                           DialogCase{"Statistics", kStatisticsItem, 1060}),
                         CaseName<DialogCase>);

}  // namespace
