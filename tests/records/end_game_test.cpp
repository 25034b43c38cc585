// The end of a game: played out into one of the result dialogs, or
// abandoned for a new one, with and without the question.
#include <cstring>

#include "records/state_file.h"
#include "resources/resource_ids.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_cases.h"
#include "view/main_window.h"

namespace {

// Gives 0 when fewer than four bytes remain at the offset. The copy through memcpy works at any
// offset, whatever its alignment.
int32_t StoredWord(const std::vector<uint8_t>& file, size_t offset) {
  int32_t word = 0;
  if (file.size() >= offset + 4) std::memcpy(&word, file.data() + offset, 4);
  return word;
}
// The style's value is its index in the stored table, and the high score follows the four bytes of
// the games count. Shifter, with value 2, is therefore found at kStatsOffset + 2 *
// sizeof(StyleStats) + 4.
size_t StoredHighScore(GameStyle style) {
  return kStatsOffset + static_cast<size_t>(style) * sizeof(StyleStats) + 4;
}

// A 2 x 2 board whose one move leaves two bubbles and no move: 2 points
// and a bonus of 60.
constexpr const char* kLastMove = "00\n12\n";

// One finished game: the record it starts from, and the dialog, stored high score and sound
// expected at its end. The board is the same in each case, so the total is 62 throughout.
struct ResultCase : NamedCase {
  GameStyle style;
  int32_t highScore;  // before the game
  bool guest;
  // Base id of the dialog's fields. The other fields are found by adding a ResultField offset to
  // it, so one test body can read the three dialogs.
  int firstField;  // of the dialog that shows
  bool bonusRows;
  int32_t highAfter;
  int cue;
};

// The total is 2 + 60 = 62. It beats 61 but not 62, so an equal score gets the plain dialog and
// cue 2002. The feeding styles show no bonus rows, yet the bonus still counts: a record of 0
// becomes 62. A guest game leaves the record at 0.
constexpr ResultCase kResults[] = {
    {"HighScore", GameStyle::Standard, 61, false, ResultField::HighScore, true, 62, 2003},
    {"EqualScore", GameStyle::Standard, 62, false, ResultField::GameOver, true, 62, 2002},
    {"GameOver", GameStyle::Standard, 100, false, ResultField::GameOver, true, 100, 2002},
    {"FeedingHighScore", GameStyle::MegaShift, 0, false, ResultField::HighScore, false, 62, 2003},
    {"FeedingGameOver", GameStyle::Continuous, 500, false, ResultField::GameOver, false, 500, 2002},
    {"Guest", GameStyle::Standard, 0, true, ResultField::Guest, true, 0, 2002},
};

class PlayedOut : public ProgramTest, public ::testing::WithParamInterface<ResultCase> {};

// Tap, Wait and Then queue steps that Run plays in order, so the expectations inside a Then see
// the program at that point of the script, not while the script is being built.
TEST_P(PlayedOut, ShowsItsResultDialogAndCountsTheGame) {
  const ResultCase c = GetParam();
  UseDefaults();
  // The old record and the guest flag are set before StoreGame, so that they are in the state the
  // program starts from.
  stats.styles[static_cast<int>(c.style)].highScore = c.highScore;
  if (c.guest) status.guestGame = 1;
  StoreGame(kLastMove, c.style);
  if (c.guest) {
    // StoreGame counts the game; a guest game is stored without stats.
    LoadState();
    game.recordStats = 0;
    StoreState();
  }
  // x0 = 100; row 0 begins at y 122, or 112 in a feeding style.
  const int y = Feeds(c.style) ? 120 : 130;
  // Both heights lie eight pixels inside row 0 (122 + 8 and 112 + 8), and x 105 lies five pixels
  // inside column 0. The two taps hit the same bubble of the pair.
  Tap(105, y);
  Tap(105, y);
  Wait(kBurstTime);
  Then([&] {
    HWND result = GetActiveWindow();
    EXPECT_NE(result, MainWindow);
    EXPECT_EQ(WindowText(result), u"Vededuda");
    ASSERT_NE(GetDlgItem(result, c.firstField), nullptr);
    EXPECT_EQ(GetDlgItem(result, c.firstField + ResultField::Bonus) != nullptr, c.bonusRows)
        << "bonus and total rows";
    EXPECT_EQ(FieldText(c.firstField + ResultField::GameScore), u"2");
    if (c.bonusRows) {
      EXPECT_EQ(FieldText(c.firstField + ResultField::Bonus), u"60");
      EXPECT_EQ(FieldText(c.firstField + ResultField::Total), u"62");
    }
    // The finished game is already counted when the dialog opens: 62 points over one game give an
    // average of 62. A guest game adds nothing to the statistics, so these two fields are not read
    // for it.
    if (!c.guest) {
      EXPECT_EQ(FieldText(c.firstField + ResultField::Average), u"62") << "the average of one game";
      EXPECT_EQ(FieldText(c.firstField + ResultField::GamesPlayed), u"1");
    }
    const StyleStats& s = stats.styles[static_cast<int>(c.style)];
    EXPECT_EQ(s.games, c.guest ? 0 : 1);
    EXPECT_EQ(s.highScore, c.highAfter);
    EXPECT_EQ(StoredWord(StateBytes(), StoredHighScore(c.style)), c.highAfter)
        << "the high score is on disk while the dialog is open";
    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_TRUE(UndoGrayed());
    // Just the last cue is compared, because the burst makes a sound of its own before the result
    // does.
    EXPECT_EQ(Cues().back(), c.cue);
    ScreenOnFailure("result");
  });
  Tap(kDoneButton);
  Tap(20, 140);
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(status.gameInProgress, 0);
    EXPECT_EQ(Cues().back(), 2005) << "a tap on the final board is refused";
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(EndGame, PlayedOut, ::testing::ValuesIn(kResults), CaseName<ResultCase>);

using EndGame = ProgramTest;

TEST_F(EndGame, NewInAResultDialogStartsAndSavesTheNextGame) {
  UseDefaults();
  settings.nextStyle = GameStyle::Shifter;
  StoreGame(kLastMove, GameStyle::Standard, -1);
  LoadState();
  // Set again because LoadState replaces the settings in memory with the stored ones. StoreState
  // then writes Shifter into the file the program starts from.
  settings.nextStyle = GameStyle::Shifter;
  StoreState();
  Tap(105, 130);
  Tap(105, 130);
  Wait(kBurstTime);
  // In a result dialog the second bar button is New; in the Statistics dialog the same place holds
  // Reset.
  Tap(kSecondBarButton);
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(status.gameInProgress, 1);
    EXPECT_EQ(game.style, GameStyle::Shifter);
    // The finished board had two columns, so eleven can come only from a newly made board.
    EXPECT_EQ(game.columns, 11);
    EXPECT_TRUE(UndoGrayed());
    const std::vector<uint8_t> file = StateBytes();
    // The third word of the status record is gameInProgress; the third word of the game record,
    // read next, is the style, where Shifter is 2.
    EXPECT_EQ(StoredWord(file, kStatusOffset + 8), 1) << "the new game is saved";
    EXPECT_EQ(StoredWord(file, kGameOffset + 8), 2) << "as Shifter";
    // The old two-column board began at x = 100, so this point lay outside it. A colour other than
    // white here means that the wider board has been drawn.
    EXPECT_NE(ScreenAt(20, 32), RGB(255, 255, 255)) << "the new board is painted";
    ScreenOnFailure("next");
  });
  Run();
}

// The final board stays as the result dialog left it: with no game in
// progress the direction keys and the action key do nothing, and make no
// sound.
TEST_F(EndGame, KeysDoNothingOnTheFinalBoard) {
  StoreGame(kLastMove);
  Tap(105, 130);
  Tap(105, 130);
  Wait(kBurstTime);
  Tap(kDoneButton);
  // Filled by the first step and compared by the later ones. The steps hold references to these
  // variables, so they must live until Run returns.
  Cursor before{};
  std::vector<uint32_t> screen;
  size_t cues = 0;
  Then([&] {
    // A failed ASSERT leaves just this lambda, not the test function.
    ASSERT_EQ(GetActiveWindow(), MainWindow);
    ASSERT_EQ(status.gameInProgress, 0);
    before = cursor;
    screen = ScreenPixels();
    cues = Cues().size();
  });
  for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN}) {
    Key(key);
    // The key is captured by value because the step runs inside Run, after the loop variable is
    // gone; a reference would dangle.
    Then([&, key] {
      EXPECT_EQ(cursor.column, before.column) << "key " << key;
      EXPECT_EQ(cursor.row, before.row) << "key " << key;
      EXPECT_EQ(ScreenPixels(), screen) << "key " << key;
      EXPECT_EQ(Cues().size(), cues) << "key " << key;
      ScreenOnFailure("final_board");
    });
  }
  Run();
}

// The result dialog covered the header, which still showed the score
// without the bonus: closing it, however, paints the header from the score
// with the bonus.
std::vector<COLORREF> HeaderPixels() {
  // Collected row by row, 240 x 16 = 3840 pixels, so two captures can be compared position by
  // position.
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 240; ++x) pixels.push_back(ScreenAt(x, y));
  return pixels;
}

struct CloseCase : NamedCase {
  UINT key;  // 0: a tap on Done
};

class ResultClosed : public ProgramTest, public ::testing::WithParamInterface<CloseCase> {};

// Compares two paintings of the header: the one left by closing the dialog, and a full repaint
// from the records. If closing painted an older score, the two captures would differ.
TEST_P(ResultClosed, TheHeaderShowsTheTotalWithTheBonus) {
  StoreGame(kLastMove, GameStyle::Standard, -1);
  Tap(105, 130);
  Tap(105, 130);
  Wait(kBurstTime);
  Then([&] { EXPECT_NE(GetActiveWindow(), MainWindow) << "the result dialog is up"; });
  if (GetParam().key) {
    Key(GetParam().key);
  } else {
    Tap(kDoneButton);
  }
  std::vector<COLORREF> closed;
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(Score(), 62);
    EXPECT_EQ(status.gameInProgress, 0) << "Done starts no game";
    closed = HeaderPixels();
    ScreenOnFailure("closed");
    // Marks the whole window for repainting. The comparison stands in a step of its own so that
    // the paint can happen in between.
    InvalidateRect(MainWindow, nullptr, TRUE);  // a paint from the records as they are
  });
  Then([&] {
    EXPECT_EQ(HeaderPixels(), closed) << "the header after closing shows the score of the records";
  });
  Run();
}

// Escape and Enter must both do what a tap on Done does, so the three cases share one set of
// expectations.
INSTANTIATE_TEST_SUITE_P(EndGame, ResultClosed,
                         ::testing::Values(CloseCase{"Done", 0}, CloseCase{"Escape", VK_ESCAPE},
                                           CloseCase{"Enter", VK_RETURN}),
                         CaseName<CloseCase>);

struct AbandonCase : NamedCase {
  int32_t confirm;
  bool asked;
  // Picks the answer when the question appears, and in each case tells whether a new game is
  // expected. It is therefore true for WithoutQuestion, where nothing is asked.
  bool yes;
};

constexpr AbandonCase kAbandons[] = {
    {"Confirmed", 1, true, true},
    {"Declined", 1, true, false},
    {"WithoutQuestion", 0, false, true},
};

class Abandon : public ProgramTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(Abandon, NewDuringAGameEndsItOnlyWhenThePlayerAgrees) {
  const AbandonCase c = GetParam();
  UseDefaults();
  settings.confirmNewGame = c.confirm;
  // Below the 50 points of the abandoned game, so ending that game must raise the high score.
  stats.styles[0].highScore = 40;
  StoreGame("0011\n2233\n");
  // The score can be changed only in a loaded game: the board is stored, loaded, given 50 points
  // and saved again. The bytes kept in stored are the baseline for a declined question.
  // ResetProgramState then clears the memory, so that what the program shows later must come from
  // the file.
  LoadState();
  Score() = 50;
  SaveState();
  const std::vector<uint8_t> stored = StateBytes();
  ResetProgramState();
  Tap(kNewButton);
  if (c.asked) {
    Then([&] {
      EXPECT_EQ(WindowText(GetActiveWindow()), u"New Game?");
      ScreenOnFailure("question");
    });
    TapControl(c.yes ? IDYES : IDNO);
  }
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow) << "no result dialog";
    EXPECT_EQ(status.gameInProgress, 1);
    if (c.yes) {
      // The stored board is four columns wide and a new one eleven, so the width tells which game
      // is on the table.
      EXPECT_EQ(game.columns, 11) << "a new game";
      EXPECT_EQ(Score(), 0);
      EXPECT_EQ(stats.styles[0].games, 1) << "the abandoned game counts";
      // An abandoned game counts with its bare score of 50, without a bonus. As 50 beats 40, the
      // high score cue 2003 is the single sound expected.
      EXPECT_EQ(stats.styles[0].totalScore, 50);
      EXPECT_EQ(stats.styles[0].highScore, 50);
      EXPECT_EQ(StoredWord(StateBytes(), StoredHighScore(GameStyle::Standard)), 50);
      EXPECT_EQ(Cues(), std::vector<int>{2003});
    } else {
      EXPECT_EQ(game.columns, 4) << "the game goes on";
      EXPECT_EQ(Score(), 50);
      EXPECT_EQ(stats.styles[0].games, 0);
      // Declining must leave the file the same byte for byte, not merely keep the figures.
      EXPECT_EQ(StateBytes(), stored);
      EXPECT_TRUE(Cues().empty());
    }
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(EndGame, Abandon, ::testing::ValuesIn(kAbandons), CaseName<AbandonCase>);

}  // namespace
