// The Options dialog, opened from the menu and closed with its Done or the
// platform's cancel.
#include <cstring>
#include <fstream>

#include "records/state_file.h"
#include "resources/resource_ids.h"
#include "rules/bubble_set.h"
#include "tests/support/bmp_file.h"
#include "tests/support/board_maker.h"
#include "tests/support/files.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_cases.h"
#include "view/main_window.h"

namespace {

using namespace OptionsControl;

using Options = ProgramTest;

// Reads four bytes in the machine's own byte order. An offset too close to the end gives 0 instead
// of reading past the data.
int32_t StoredWord(const std::vector<uint8_t>& file, size_t offset) {
  int32_t word = 0;
  if (file.size() >= offset + 4) std::memcpy(&word, file.data() + offset, 4);
  return word;
}

// Gray means three equal channels, so black and white count too: RGB(128, 128, 128) passes,
// RGB(255, 0, 255) does not.
bool IsGray(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

TEST_F(Options, OpensWithTheSettings) {
  UseDefaults();
  // Values other than the first entry of each list, so a dialog that merely opened on its first
  // entries would fail.
  settings.nextStyle = GameStyle::Shifter;
  settings.bubbleSet = BubbleSet::Grayscale;
  settings.pulseEnabled = 0;
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str(), GameStyle::Shifter);
  Pick(kOptionsItem);
  Then([&] {
    EXPECT_EQ(WindowText(GetActiveWindow()), u"Vededuda");
    EXPECT_TRUE(Ticked(PlaySounds));
    EXPECT_FALSE(Ticked(GuestMode));
    // The list positions equal the stored values: Shifter is 2 among the styles and Grayscale is 1
    // among the bubble sets.
    EXPECT_EQ(Selected(StyleList), 2) << "Shifter";
    EXPECT_EQ(Selected(BubbleList), 1) << "Grayscale";
    ScreenOnFailure("options");
  });
  Key(VK_ESCAPE);
  Run();
}

struct CloseCase : NamedCase {
  bool cancel;
};

class OptionsClose : public ProgramTest, public ::testing::WithParamInterface<CloseCase> {};

// Changes three controls from their starting values: sounds from 1 to 0, guest mode from 0 to 1,
// and the style from 0 to 1. The same results are expected for both ways of closing, so cancel
// here applies the changes as Done does.
TEST_P(OptionsClose, AppliesWhatItShowsAndSaves) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Pick(kOptionsItem);
  TapControl(PlaySounds);
  TapControl(GuestMode);
  TapControl(StyleArrows, Where::Right);
  Then([&] {
    EXPECT_EQ(settings.playSounds, 1) << "nothing applies while the dialog is open";
    EXPECT_EQ(Selected(StyleList), 1);
  });
  if (GetParam().cancel) {
    Key(VK_ESCAPE);
  } else {
    Tap(kDoneButton);
  }
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(settings.playSounds, 0);
    EXPECT_EQ(settings.guestMode, 1);
    EXPECT_EQ(settings.nextStyle, GameStyle::Continuous);
    // The style chosen in the dialog is for the next game, while guest mode reaches the running
    // game at once: guestGame becomes 1 and recordStats 0.
    EXPECT_EQ(game.style, GameStyle::Standard) << "the game keeps its style";
    EXPECT_EQ(status.guestGame, 1) << "the game in progress becomes a guest game";
    EXPECT_EQ(game.recordStats, 0);
    // The file is read as well as the memory, to show that closing the dialog saves. Offsets 0, 12
    // and 16 are the first, fourth and fifth words of the settings.
    const std::vector<uint8_t> file = StateBytes();
    EXPECT_EQ(StoredWord(file, kSettingsOffset + 0), 0) << "playSounds saved";
    EXPECT_EQ(StoredWord(file, kSettingsOffset + 12), 1) << "guestMode saved";
    EXPECT_EQ(StoredWord(file, kSettingsOffset + 16), 1) << "nextStyle saved";
    EXPECT_EQ(StoredWord(file, kStatusOffset + 12), 1) << "guestGame saved";
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsClose,
                         ::testing::Values(CloseCase{"Done", false}, CloseCase{"Cancel", true}),
                         CaseName<CloseCase>);

// Guest mode marks a running game for good: switching it on sets the mark, and switching it off
// again before the end does not take the mark away.
TEST_F(Options, GuestModeSwitchedOnDuringACountedGameKeepsItFromCounting) {
  // The pair of zeros is the one move. Bursting it leaves two different bubbles, so the game ends
  // with 2 points and a bonus of 60.
  StoreGame(
      "00\n"
      "12\n");
  Pick(kOptionsItem);
  TapControl(GuestMode);
  Tap(kDoneButton);
  Pick(kOptionsItem);  // cleared again before the end: the game stays a guest game
  TapControl(GuestMode);
  Tap(kDoneButton);
  Tap(105, 130);  // (0, 0): x0 = 100, y0 = 106
  Tap(105, 130);
  Wait(kBurstTime);
  Then([&] {
    // The setting is off while the guest dialog shows, so the dialog must follow the mark of the
    // game, not the current setting.
    EXPECT_EQ(settings.guestMode, 0);
    using namespace ResultField;
    EXPECT_NE(GetDlgItem(GetActiveWindow(), Guest), nullptr) << "the guest result dialog";
    EXPECT_EQ(FieldText(Guest + GameScore), u"2");
    EXPECT_EQ(FieldText(Guest + Bonus), u"60");
    EXPECT_EQ(FieldText(Guest + Total), u"62");
    EXPECT_EQ(stats.styles[0].games, 0);
    EXPECT_EQ(stats.styles[0].highScore, 0);
    EXPECT_EQ(stats.styles[0].totalScore, 0);
    ScreenOnFailure("guest");
  });
  Run();
}

struct HeaderCase : NamedCase {
  bool inGame;
};

class OptionsHeader : public ProgramTest, public ::testing::WithParamInterface<HeaderCase> {};

// The right half of the header, where the style name stands.
std::vector<COLORREF> StyleNamePixels() {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 120; x < 240; ++x) pixels.push_back(ScreenAt(x, y));
  }
  return pixels;
}

// The same change is made with and without a game. During a game the header names that game's
// style and must not change; without one it names the next style and must change.
TEST_P(OptionsHeader, TheNextStyleShowsAtOnceOnlyWithoutAGame) {
  const bool inGame = GetParam().inGame;
  if (inGame) {
    StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  } else {
    StartAt(2300);  // the intro has played; the splash shows
  }
  std::vector<COLORREF> before;
  // Captured in a step before the dialog opens, so the later comparison is between two views of
  // the main window.
  Then([&] { before = StyleNamePixels(); });
  Pick(kOptionsItem);
  TapControl(StyleArrows, Where::Left);  // Standard wraps to MegaShift
  Tap(kDoneButton);
  Then([&] {
    EXPECT_EQ(settings.nextStyle, GameStyle::MegaShift);
    if (inGame) {
      EXPECT_EQ(StyleNamePixels(), before) << "the header keeps the game's style";
      EXPECT_EQ(game.style, GameStyle::Standard);
    } else {
      EXPECT_NE(StyleNamePixels(), before) << "the header names the next style";
    }
    ScreenOnFailure("header");
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsHeader,
                         ::testing::Values(HeaderCase{"WithoutAGame", false},
                                           HeaderCase{"DuringAGame", true}),
                         CaseName<HeaderCase>);

TEST_F(Options, AStoredStyleOutOfRangeOpensAsStandard) {
  UseDefaults();
  // Styles run from 0 to 3, so 9 names none of them. The cast puts the number into the record
  // unchanged, and StoreState writes it for the program to find at its start.
  settings.nextStyle = static_cast<GameStyle>(9);
  StoreState();
  StartAt(2300);
  Pick(kOptionsItem);
  Then([&] {
    EXPECT_EQ(Selected(StyleList), 0);
    // Checked while the dialog is still open, so the correction does not depend on closing it.
    EXPECT_EQ(settings.nextStyle, GameStyle::Standard) << "corrected at once";
  });
  Key(VK_ESCAPE);
  Run();
}

TEST_F(Options, SwitchingToGrayscaleRedrawsTheBoardGrayAndStopsThePulse) {
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  // Eleven columns of 20 pixels begin at x = 10 and twelve rows at y = 22, so (20, 32) is the
  // middle of the top left bubble. The same point is read again after the change.
  Then([&] { EXPECT_FALSE(IsGray(ScreenAt(20, 32))) << "a colourful bubble"; });
  Pick(kOptionsItem);
  TapControl(BubbleArrows, Where::Right);
  Tap(kDoneButton);
  Then([&] {
    EXPECT_EQ(settings.bubbleSet, BubbleSet::Grayscale);
    // The test never touches the pulse itself: choosing Grayscale turns it off.
    EXPECT_EQ(settings.pulseEnabled, 0);
    EXPECT_TRUE(IsGray(ScreenAt(20, 32))) << "drawn from the grayscale sheet";
    ScreenOnFailure("gray");
  });
  Run();
}

TEST_F(Options, AStoredCustomSetOpensAsColorfulAndItsSheetGoes) {
  constexpr COLORREF kMagenta = RGB(255, 0, 255);
  const std::filesystem::path sheet = DataFolder() / "custom.bmp";
  // One colour fills the whole sheet, so a bubble drawn from any part of it gives magenta at the
  // sampled point. Without the file the later checks would mean nothing, hence the ASSERT.
  ASSERT_TRUE(WriteBytes(sheet, SolidBmp(100, 74, kMagenta)));
  UseDefaults();
  settings.bubbleSet = 2;
  const std::string narrow = sheet.string();
  // Each byte becomes one UTF-16 unit, which is right for a path in ASCII.
  const std::u16string path(narrow.begin(), narrow.end());
  std::copy(path.begin(), path.end(), settings.bubbleSetPath);
  // The copy does not bring a terminator along, so it is added here.
  settings.bubbleSetPath[path.size()] = 0;
  StoreGame(OnePairBoard(11, 12, 5, 5).c_str());
  Then([&] { EXPECT_EQ(ScreenAt(20, 32), kMagenta) << "the custom sheet is in use"; });
  Pick(kOptionsItem);
  Then([&] {
    // The dialog's list has no entry for the custom set, so opening it already changes the setting
    // to Colorful. The drawn board is checked after Done.
    EXPECT_EQ(Selected(BubbleList), 0) << "Colorful";
    EXPECT_EQ(settings.bubbleSet, BubbleSet::Colorful);
  });
  Tap(kDoneButton);
  Then([&] {
    EXPECT_NE(ScreenAt(20, 32), kMagenta) << "the board is drawn with the set the dialog showed";
    EXPECT_EQ(settings.pulseEnabled, 1);
    ScreenOnFailure("colorful");
  });
  Run();
}

}  // namespace
