// Paints: the first one inside creation, clipping to the invalid area,
// erasing with the class brush, child windows in their parent's surface,
// and what reaches the screen.
#include <algorithm>
#include <vector>

#include "wm_fixture.h"

namespace {

// Drives the window manager through its window and drawing calls, then checks three things: the
// messages that arrived, the pixels on the headless screen, and the rectangles handed over at the
// last present. A test may set the fixture's handler to answer messages itself; the log records
// them either way. Most tests first settle the paints left from creation and put a known colour on
// the screen, so that what they measure afterwards comes from the step under test alone.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// Screen pixels read back as 0xRRGGBB, while a COLORREF keeps red in its low byte: RGB(255, 0, 0)
// is 0x0000FF but shows as this value.
constexpr uint32_t kRed = 0xFF0000;

// The right and bottom sides are not filled, so {0, 0, 1, 1} is one pixel. The DC stays the
// caller's; the brush lives for this call only.
void Fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Draws outside a paint, so no WM_PAINT is needed and the invalid area plays no part.
void FillWindow(HWND w, COLORREF color) {
  HDC dc = GetDC(w);
  RECT client{};
  GetClientRect(w, &client);
  Fill(dc, client, color);
  ReleaseDC(w, dc);
}

TEST_F(WmTest, UpdateWindowSendsTheFirstPaintInsideCreation) {
  bool created = false;
  handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_CREATE) created = true;
    // False leaves the message to the usual handling; the handler only watches.
    return false;
  };
  HWND w = MakeWindow({0, 0, 240, 268});
  ASSERT_TRUE(created);
  EXPECT_TRUE(Of(w, WM_PAINT).empty()) << "no paint before it is asked for";
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  // The erase comes after WM_PAINT because BeginPaint sends it from within the paint.
  EXPECT_EQ(NamesFor(w, {WM_CREATE, WM_PAINT, WM_ERASEBKGND}),
            (std::vector<std::string>{"WM_CREATE", "WM_PAINT", "WM_ERASEBKGND"}));
  EXPECT_EQ(HeadlessPixel(120, 130), kWhite);
  const size_t paints = Of(w, WM_PAINT).size();
  UpdateWindow(w);
  EXPECT_EQ(Of(w, WM_PAINT).size(), paints) << "nothing is invalid any more";
}

TEST_F(WmTest, CreationFailsWhenWmCreateAnswersMinusOne) {
  handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT* answer) {
    if (message != WM_CREATE) return false;
    *answer = -1;
    return true;
  };
  EXPECT_EQ(MakeWindow({0, 0, 10, 10}), nullptr);
  EXPECT_EQ(FindWindowW(u"WmTest", u"Test"), nullptr);
  // There is no handle to filter by after a failed creation, so the whole log is searched.
  for (const Received& r : log) EXPECT_NE(r.message, WM_DESTROY);
}

TEST_F(WmTest, BeginPaintClipsToTheInvalidRectangleAndErasesWhenAsked) {
  HWND w = MakeWindow({0, 0, 100, 100});
  // Uses up the invalid area left from creation; otherwise the next paint would cover more than
  // the part marked below.
  UpdateWindow(w);
  FillWindow(w, RGB(0, 0, 0));
  RECT painted{};
  // Starts as TRUE so that the FALSE expected at the end must have come from a paint.
  BOOL erase = TRUE;
  handler = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    painted = paint.rcPaint;
    erase = paint.fErase;
    // Covers the whole client area on purpose: only the clip of BeginPaint's DC keeps the red
    // within 10 .. 29 across and 20 .. 39 down.
    Fill(dc, {0, 0, 100, 100}, RGB(255, 0, 0));
    EndPaint(window, &paint);
    return true;
  };
  const RECT part{10, 20, 30, 40};
  InvalidateRect(w, &part, FALSE);
  log.clear();
  UpdateWindow(w);
  EXPECT_EQ(NamesFor(w), (std::vector<std::string>{"WM_PAINT"})) << "no erase asked for";
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.bottom, 40);
  EXPECT_EQ(HeadlessPixel(10, 20), kRed);
  EXPECT_EQ(HeadlessPixel(29, 39), kRed);
  EXPECT_EQ(HeadlessPixel(30, 39), kBlack);
  EXPECT_EQ(HeadlessPixel(9, 20), kBlack);

  const RECT other{50, 50, 60, 60};
  // The handler leaves WM_ERASEBKGND alone, so the default processing fills with the class brush
  // and BeginPaint reports nothing left to erase.
  InvalidateRect(w, &other, TRUE);
  log.clear();
  UpdateWindow(w);
  EXPECT_EQ(NamesFor(w), (std::vector<std::string>{"WM_PAINT", "WM_ERASEBKGND"}));
  EXPECT_FALSE(erase) << "the default processing erased";
}

TEST_F(WmTest, InvalidAreasUniteAndChildrenPaintAfterTheirParent) {
  HWND w = MakeWindow({0, 0, 100, 100});
  HWND child = MakeChild(w, {40, 40, 60, 60});
  // Drains the paints from creation, so that the log holds only those caused by the two areas
  // below.
  RunLoop();
  log.clear();
  const RECT a{0, 0, 10, 10};
  const RECT b{45, 45, 50, 50};
  // The areas unite into their bounding box: 0 .. 10 and 45 .. 50 give 0 .. 50, which reaches into
  // the child at 40 .. 60.
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  RECT painted{};
  handler = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_PAINT && window == w) {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      painted = paint.rcPaint;
      EndPaint(window, &paint);
      return true;
    }
    return false;
  };
  RunLoop();
  EXPECT_EQ(painted.left, 0);
  EXPECT_EQ(painted.right, 50);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].window, w);
  EXPECT_EQ(log[1].window, child) << "the child lies in the invalid area and is painted over it";
}

TEST_F(WmTest, ChildDrawsIntoItsParentClippedToItsRectangle) {
  HWND w = MakeWindow({10, 10, 110, 110});
  HWND child = MakeChild(w, {20, 30, 50, 40});
  RunLoop();
  FillWindow(w, RGB(0, 0, 0));
  HDC dc = GetDC(child);
  // Far larger than the child on every side. Its 30 x 10 pixels start at 10 + 20, 10 + 30 on the
  // screen, so the last one is 59, 49.
  Fill(dc, {-100, -100, 500, 500}, RGB(255, 0, 0));
  ReleaseDC(child, dc);
  EXPECT_EQ(HeadlessPixel(30, 40), kRed) << "child's (0, 0) at screen 30, 40";
  EXPECT_EQ(HeadlessPixel(59, 49), kRed);
  EXPECT_EQ(HeadlessPixel(60, 49), kBlack);
  EXPECT_EQ(HeadlessPixel(30, 50), kBlack);
  EXPECT_EQ(HeadlessPixel(29, 40), kBlack);
}

TEST_F(WmTest, ScreenIsComposedInZOrderAndOnlyChangesArePresented) {
  HWND main = MakeWindow({0, 0, 240, 268});
  HWND dialog = MakeWindow({20, 20, 120, 120}, WS_VISIBLE | WS_POPUP, main);
  HWND strip =
      MakeWindow({0, 268, 240, 294}, WS_VISIBLE | WS_POPUP, nullptr, nullptr, WS_EX_NOACTIVATE);
  RunLoop();
  FillWindow(main, RGB(0, 0, 255));
  FillWindow(dialog, RGB(255, 0, 0));
  FillWindow(strip, RGB(0, 255, 0));
  EXPECT_EQ(HeadlessPixel(50, 50), kRed);
  EXPECT_EQ(HeadlessPixel(10, 10), 0x0000FFu);
  EXPECT_EQ(HeadlessPixel(5, 280), 0x00FF00u);
  // The dialog is owned by the main window, yet raising the owner puts it above the dialog; a
  // maintainer used to owned windows staying on top should not expect that here.
  SetForegroundWindow(main);
  EXPECT_EQ(HeadlessPixel(50, 50), 0x0000FFu) << "raised over the dialog";
  EXPECT_EQ(HeadlessPixel(5, 280), 0x00FF00u) << "strips stay on top";

  HDC dc = GetDC(main);
  // This box lies where the dialog is too, and shows whole only because the main window was raised
  // before.
  Fill(dc, {100, 100, 120, 120}, RGB(0, 0, 0));
  ReleaseDC(main, dc);
  const int presents = HeadlessPresentCount();
  HeadlessScreen();
  EXPECT_EQ(HeadlessPresentCount(), presents + 1);
  ASSERT_EQ(HeadlessLastPresented().size(), 1u);
  const RECT r = HeadlessLastPresented()[0];
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
            (std::vector<LONG>{100, 100, 120, 120}));
  HeadlessScreen();
  EXPECT_EQ(HeadlessPresentCount(), presents + 1) << "nothing changed, nothing presented";
}

// The corners of each rectangle, in order of their corners.
std::vector<std::vector<LONG>> Corners(const std::vector<RECT>& rects) {
  // Sorting makes the order of presenting irrelevant, so expected lists must be written sorted as
  // well: by left, then top, as {60, 63, ..} before {60, 158, ..} before {158, 63, ..}. Vectors
  // are used because RECT has no comparison of its own.
  std::vector<std::vector<LONG>> corners;
  for (const RECT& r : rects) corners.push_back({r.left, r.top, r.right, r.bottom});
  std::sort(corners.begin(), corners.end());
  return corners;
}

// A paint marks a whole box, of which most pixels come out as they were:
// only what differs from the last present is presented, in rectangles that
// hold little that did not change. Changes close together share one.
TEST_F(WmTest, OnlyWhatDiffersFromTheLastPresentIsPresented) {
  HWND main = MakeWindow({0, 0, 240, 268});
  RunLoop();
  struct Case {
    const char* what;
    // In client coordinates, which equal the screen's as the window lies at 0, 0.
    std::vector<RECT> changes;
    // What is joined is the bounding box: {10, 20, 30, 25} and {15, 28, 35, 30} become {10, 20,
    // 35, 30}.
    std::vector<std::vector<LONG>> presented;
  };
  // clang-format off
  const Case cases[] = {
      {"one box",             {{50, 60, 80, 70}},                     {{50, 60, 80, 70}}},
      {"boxes 70 apart",      {{10, 20, 30, 25}, {100, 22, 120, 30}}, {{10, 20, 30, 25}, {100, 22, 120, 30}}},
      {"boxes 4 apart",       {{10, 20, 30, 25}, {34, 20, 50, 25}},   {{10, 20, 50, 25}}},
      {"rows 15 apart",       {{10, 20, 30, 25}, {10, 40, 30, 45}},   {{10, 20, 30, 25}, {10, 40, 30, 45}}},
      {"rows 3 apart",        {{10, 20, 30, 25}, {15, 28, 35, 30}},   {{10, 20, 35, 30}}},
      {"tall boxes 6 apart",  {{10, 20, 40, 40}, {10, 46, 40, 66}},   {{10, 20, 40, 40}, {10, 46, 40, 66}}},
      {"a frame 2 wide",      {{60, 60, 160, 62}, {60, 62, 62, 158}, {158, 62, 160, 158}, {60, 158, 160, 160}},
                              {{60, 60, 160, 63}, {60, 63, 62, 158}, {60, 158, 160, 160}, {158, 63, 160, 158}}},
      {"the last pixel",      {{239, 267, 240, 268}},                 {{239, 267, 240, 268}}},
      {"the first pixel",     {{0, 0, 1, 1}},                         {{0, 0, 1, 1}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Presents an all blue window first, so that only this case's boxes can differ and the case
    // before leaves no trace.
    FillWindow(main, RGB(0, 0, 255));
    HeadlessScreen();
    HDC dc = GetDC(main);
    // Marks the whole window without changing a pixel; presenting by marked area instead of by
    // comparison would hand over all of it.
    Fill(dc, {0, 0, 240, 268}, RGB(0, 0, 255));
    for (const RECT& r : c.changes) Fill(dc, r, RGB(255, 0, 0));
    ReleaseDC(main, dc);
    HeadlessScreen();
    EXPECT_EQ(Corners(HeadlessLastPresented()), c.presented) << c.what;
    for (const RECT& r : c.changes) {
      EXPECT_EQ(HeadlessPixel(r.left, r.top), kRed) << c.what;
      EXPECT_EQ(HeadlessPixel(r.right - 1, r.bottom - 1), kRed) << c.what;
    }
  }
  // The last case left one red pixel at 0, 0. Turning it blue accounts for the single present
  // counted; the second, identical fill must add none.
  FillWindow(main, RGB(0, 0, 255));
  const int presents = HeadlessPresentCount();
  HeadlessScreen();
  FillWindow(main, RGB(0, 0, 255));
  HeadlessScreen();
  EXPECT_EQ(HeadlessPresentCount(), presents + 1) << "drawn again as it was: nothing presented";
}

// A dialog that changes in more places at once than a present hands over
// one by one: the places beyond are joined, never dropped, so the screen
// shows each pixel as the dialog drew it and nothing stale is left.
TEST_F(WmTest, ADialogChangedInManyPlacesAtOnceIsShownWhole) {
  HWND main = MakeWindow({0, 0, 240, 268});
  HWND dialog = MakeWindow({10, 10, 230, 230}, WS_VISIBLE | WS_POPUP, main);
  RunLoop();
  FillWindow(main, RGB(0, 0, 255));
  FillWindow(dialog, RGB(255, 255, 255));
  // The white dialog has to be on the screen before the dots, or the next present would be one
  // large change instead of many small ones.
  HeadlessScreen();
  // Dots 20 apart each way, too far apart to share a rectangle: 121 of them.
  HDC dc = GetDC(dialog);
  for (LONG y = 0; y < 220; y += 20)
    for (LONG x = 0; x < 220; x += 20) Fill(dc, {x, y, x + 2, y + 2}, RGB(0, 0, 0));
  ReleaseDC(dialog, dc);
  HeadlessScreen();
  // Counting gives one failure for 220 x 220 pixels rather than one for each, and the screen is
  // saved only when the check fails.
  int stale = 0;
  for (int y = 10; y < 230; ++y) {
    for (int x = 10; x < 230; ++x) {
      // Undoes the dialog's offset of 10: screen 31, 50 is 21, 40 in the dialog, and 21 % 20 = 1,
      // 40 % 20 = 0 make it a dot.
      const bool dot = (x - 10) % 20 < 2 && (y - 10) % 20 < 2;
      if (HeadlessPixel(x, y) != (dot ? kBlack : kWhite)) ++stale;
    }
  }
  EXPECT_EQ(stale, 0) << SaveScreen("many_places");
}

// The same for the places marked on the screen: more windows drawn on at
// once than it marks apart are joined, none left out.
TEST_F(WmTest, ManyWindowsDrawnOnAtOnceAreAllShown) {
  HWND main = MakeWindow({0, 0, 240, 268});
  std::vector<HWND> boxes;
  // Six to a row and four rows, with gaps of 20 across and 40 down; the last box starts at 200,
  // 180.
  for (LONG i = 0; i < 24; ++i) {
    const LONG x = 40 * (i % 6);
    const LONG y = 60 * (i / 6);
    boxes.push_back(MakeWindow({x, y, x + 20, y + 20}, WS_VISIBLE | WS_POPUP, main));
  }
  RunLoop();
  // White goes to the screen first, so a box left out of the second present stays white and adds
  // its 400 pixels to the count.
  for (HWND box : boxes) FillWindow(box, RGB(255, 255, 255));
  HeadlessScreen();
  for (HWND box : boxes) FillWindow(box, RGB(0, 0, 0));
  HeadlessScreen();
  int stale = 0;
  for (HWND box : boxes) {
    RECT r{};
    GetWindowRect(box, &r);
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) stale += HeadlessPixel(x, y) != kBlack ? 1 : 0;
  }
  EXPECT_EQ(stale, 0) << SaveScreen("many_windows");
}

// The backend's window lost its picture: all of it is presented, though
// nothing differs from what was presented last.
TEST_F(WmTest, AnExposedScreenIsPresentedWhole) {
  MakeWindow({0, 0, 240, 268});
  RunLoop();
  const int presents = HeadlessPresentCount();
  using What = ScriptStep::What;
  // The script's end comes after the expose, so the loop handles the expose before it runs out of
  // steps.
  HeadlessScript({{HeadlessNow() + 10, What::Expose}, {HeadlessNow() + 20, What::End}});
  RunLoop();
  EXPECT_EQ(HeadlessPresentCount(), presents + 1);
  // The full screen of 294 rows is expected, not just the window's 268.
  EXPECT_EQ(Corners(HeadlessLastPresented()), (std::vector<std::vector<LONG>>{{0, 0, 240, 294}}));
}

TEST_F(WmTest, TheScreenDcStartsFromTheWindowsAndItsDrawingShowsOverThemUntilTheyDrawAgain) {
  HWND main = MakeWindow({0, 0, 240, 268});
  HWND dialog = MakeWindow({20, 20, 120, 120}, WS_VISIBLE | WS_POPUP, main);
  RunLoop();
  FillWindow(main, RGB(0, 0, 255));
  FillWindow(dialog, RGB(255, 0, 0));
  HDC screen = GetDC(nullptr);
  // GetPixel answers with a COLORREF, so it is compared with RGB() and not with the constants
  // above.
  EXPECT_EQ(GetPixel(screen, 50, 50), RGB(255, 0, 0)) << "the dialog, not yet presented";
  EXPECT_EQ(GetPixel(screen, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(screen, 10, 280), RGB(0, 0, 0)) << "where no window lies";
  // Straddles the dialog's corner at 20, 20: pixel 15, 15 lies over the main window alone and 25,
  // 25 over the dialog.
  Fill(screen, {10, 10, 30, 30}, RGB(0, 0, 0));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(HeadlessPixel(15, 15), kBlack) << "over the main window";
  EXPECT_EQ(HeadlessPixel(25, 25), kBlack) << "over the dialog";
  EXPECT_EQ(HeadlessPixel(35, 35), kRed);
  EXPECT_EQ(HeadlessPixel(5, 5), 0x0000FFu);

  FillWindow(dialog, RGB(0, 255, 0));
  EXPECT_EQ(HeadlessPixel(25, 25), 0x00FF00u) << "the dialog drew again";
  EXPECT_EQ(HeadlessPixel(15, 15), kBlack) << "the main window did not";
}

TEST_F(WmTest, ColourResolutionIsWhatTheTestAsksFor) {
  HWND w = MakeWindow({0, 0, 10, 10});
  // Set after the window was made, so the answer cannot be one fixed at its creation.
  HeadlessSetColorResolution(4);
  HDC dc = GetDC(w);
  EXPECT_EQ(GetDeviceCaps(dc, COLORRES), 4);
  ReleaseDC(w, dc);
}

}  // namespace
