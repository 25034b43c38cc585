// Which sheets LoadBubbleSets loads for each setting, and their release.
#include <cstdio>
#include <fstream>
#include <string>

#include "rules/bubble_set.h"
#include "view/board_paint.h"
#include "view/surfaces.h"
#include "view_fixture.h"
#include "view_window.h"

namespace {

class BubbleSetTest : public WindowTest {
 protected:
  // The sheet a painted bubble of colour 0 came from.
  int PaintedSheet() {
    LoadBoard({"0"}, 100, 100);
    PaintBoard(MainWindow, WindowDC());
    return GetBValue(ScreenAt(105, 105));
  }
  void UsePath(const std::string& path) {
    settings.bubbleSet = 2;
    for (size_t i = 0; i <= path.size() && i < kPathUnits; ++i) {
      settings.bubbleSetPath[i] = i < path.size() ? static_cast<char16_t>(path[i]) : u'\0';
    }
  }
};

}  // namespace

TEST_F(BubbleSetTest, SwitchingToGrayscaleReleasesAndReloadsTheSheets) {
  settings.bubbleSet = BubbleSet::Colorful;
  ASSERT_EQ(PaintedSheet(), kColorSheet);
  EXPECT_EQ(settings.pulseEnabled, 1);
  settings.bubbleSet = BubbleSet::Grayscale;
  ReleaseBubbleSets();
  EXPECT_EQ(SpriteDC, nullptr);
  EXPECT_EQ(SpriteSheet, nullptr);
  EXPECT_EQ(PulseSheet, nullptr);
  EXPECT_EQ(PaintedSheet(), kGraySheet);
  EXPECT_EQ(settings.pulseEnabled, 0);
  EXPECT_NE(PulseSheet, nullptr);
}

TEST_F(BubbleSetTest, ANegativeSetIsTheColourfulOne) {
  settings.bubbleSet = -3;
  ReleaseBubbleSets();
  EXPECT_EQ(PaintedSheet(), kColorSheet);
}

TEST_F(BubbleSetTest, ACustomFileIsUsedAndAMissingOneFallsBackToColour) {
  const std::string path = ::testing::TempDir() + "view_custom_set.bmp";
  const auto bytes = SheetBitmapFile(kCustomSheet, 100, 74);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  UsePath(path);
  settings.pulseEnabled = 0;
  ReleaseBubbleSets();
  EXPECT_EQ(PaintedSheet(), kCustomSheet);
  EXPECT_EQ(settings.pulseEnabled, 0);

  std::remove(path.c_str());
  ReleaseBubbleSets();
  EXPECT_EQ(PaintedSheet(), kColorSheet);
  EXPECT_EQ(settings.pulseEnabled, 0) << "a custom set leaves the pulse as it was";
}

// The sheet must hold every tile the drawing reads: five cells across,
// three cell rows and the small bubbles down. Anything smaller is refused
// as a file that will not load.
TEST_F(BubbleSetTest, ACustomSheetTooSmallForTheCellsIsRefused) {
  const std::string path = ::testing::TempDir() + "view_small_set.bmp";
  constexpr struct {
    int width, height, sheet;
  } cases[] = {
      {1, 1, kColorSheet},     {99, 74, kColorSheet},   {100, 73, kColorSheet},
      {100, 74, kCustomSheet}, {120, 80, kCustomSheet},
  };
  for (const auto& c : cases) {
    const auto bytes = SheetBitmapFile(kCustomSheet, c.width, c.height);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    UsePath(path);
    ReleaseBubbleSets();
    EXPECT_EQ(PaintedSheet(), c.sheet) << c.width << " x " << c.height;
  }
  std::remove(path.c_str());
}

// A damaged state file may leave the path without its terminator.
TEST_F(BubbleSetTest, AnUnendedPathIsReadNoFurtherThanItsField) {
  settings.bubbleSet = 2;
  for (char16_t& unit : settings.bubbleSetPath) unit = u'x';
  ReleaseBubbleSets();
  EXPECT_EQ(PaintedSheet(), kColorSheet);
}

TEST_F(BubbleSetTest, NoSheetAtAllReportsOneAndKeepsThePulseSheetUntouched) {
  SetModuleResources({});
  UsePath("/nonexistent/set.bmp");
  ReleaseBubbleSets();
  EXPECT_EQ(LoadBubbleSets(), 1);
  EXPECT_EQ(SpriteSheet, nullptr);
  EXPECT_EQ(PulseSheet, nullptr);
  EXPECT_NE(SpriteDC, nullptr);
}

// A built-in sheet that will not load is tried again by the next drawing.
TEST_F(BubbleSetTest, AMissingBuiltInSheetIsLoadedOnTheNextTry) {
  SetModuleResources({});
  settings.bubbleSet = BubbleSet::Colorful;
  ReleaseBubbleSets();
  EXPECT_EQ(LoadBubbleSets(), 0);
  EXPECT_EQ(SpriteSheet, nullptr);
  EXPECT_EQ(PulseSheet, nullptr);
  UseTestResources();
  EXPECT_EQ(PaintedSheet(), kColorSheet);
  EXPECT_NE(PulseSheet, nullptr);
}

TEST_F(WindowTest, ReleasingTheSurfacesClearsEveryHandle) {
  LoadBoard({"0"}, 100, 100);
  cursor = {0, 0};
  settings.pulseEnabled = 0;  // the still look is the one composed in the focus surfaces
  DrawCell(WindowDC(), 0, 0, 0);
  ASSERT_NE(FocusDC, nullptr);
  ASSERT_NE(BackBuffer, nullptr);
  ReleaseViewSurfaces();
  for (const void* handle :
       {static_cast<const void*>(SpriteSheet), static_cast<const void*>(PulseSheet),
        static_cast<const void*>(SpriteDC), static_cast<const void*>(BackBuffer),
        static_cast<const void*>(BackBufferBitmap), static_cast<const void*>(FocusDC),
        static_cast<const void*>(FocusBitmap)}) {
    EXPECT_EQ(handle, nullptr);
  }
}
