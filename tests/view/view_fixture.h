// What the view tests share: boards as text, sheets whose every pixel tells
// where it came from, a logging PlayCue, and the canvas of tests/support.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "rules/operations.h"
#include "rules/records.h"
#include "tests/support/canvas.h"
#include "tests/support/view_harness.h"
#include "view/cell.h"
#include "view/main_window.h"
#include "view/surfaces.h"

// Sheets of the tests. Each pixel is RGB(2x, 2y, sheet), so no pixel of a
// sheet is black or white and a copied pixel names its source.
enum TestSheet : uint8_t { kColorSheet = 1, kGraySheet = 2, kPulseSheetId = 3, kCustomSheet = 4 };
COLORREF SheetPixel(TestSheet sheet, int x, int y);

// A 24-bit uncompressed BMP file of the given size filled from SheetPixel.
std::vector<uint8_t> SheetBitmapFile(TestSheet sheet, int width, int height);

// Registers "BUBBLESET_COLOR", "BUBBLESET_GRAY", "BUBBLEPULSESET_COLOR" and
// "SPLASH" made from the test sheets (without "SPLASH" when asked).
void UseTestResources(bool withSplash = true);

// Rows top to bottom in the board notation of rules/board_text.h, marks
// and all; lays the board out with column 0 at x0 and row 0 at y0.
void LoadBoard(std::initializer_list<const char*> rows, int x0 = 20, int y0 = 40);

// Resets every record the view reads to a quiet default: no game data,
// pulse off, burst animation on, sounds on, colourful set, cursor far away.
void ResetViewState();

// Each test starts from ResetViewState with the test sheets loaded, and
// leaves every surface released.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
