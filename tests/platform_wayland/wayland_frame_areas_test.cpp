// What lies under each point of the program's own frame: the grips of the
// edge and the corners, the title strip, the close button, the picture,
// for each look and at scale 2.
#include "platform/wayland/wayland_frame_areas.h"

#include <gtest/gtest.h>

#include "tests/support/table_cases.h"

namespace {

// Pins where each part of the program's own frame begins and ends, pixel by pixel, without a
// compositor. Each table row carries a look, a scale in 120ths and a point; the test derives the
// window size from the scale, hands everything to FrameAreaAt and compares the area. The two tests
// at the end check the insets and the close button's rectangle by their own numbers, and the
// table's points lie on either side of those borders.
struct AreaCase : NamedCase {
  FrameLook look;
  int scale120;
  int x, y;
  FrameArea expected;
};

class Areas : public ::testing::TestWithParam<AreaCase> {};

// A framed window of 488 x 622 buffer pixels at scale 1 (edge 4, strip 26),
// its picture at 4, 30; the same window at scale 2 is 976 x 1244.
TEST_P(Areas, AreWhereTheFrameDrawsThem) {
  const AreaCase& c = GetParam();
  // Only 240 picks the doubled window; another scale is measured against 488 x 622, so a case at
  // 180 would first need its own size here.
  const int w = c.scale120 == 240 ? 976 : 488, h = c.scale120 == 240 ? 1244 : 622;
  EXPECT_EQ(FrameAreaAt(c.look, c.scale120, w, h, c.x, c.y), c.expected);
}

using A = FrameArea;
constexpr FrameLook kFramed = FrameLook::Framed;
constexpr FrameLook kFlush = FrameLook::Flush;
// Points come in pairs across a border. A corner grip runs 20 pixels along the edge but is no
// thicker than it: (19, 2) is TopLeft, (20, 2) is Top and (4, 4) is already Title. The right edge
// starts at 488 - 4 = 484, so 483 is the picture's last column.
INSTANTIATE_TEST_SUITE_P(
    Wayland, Areas,
    ::testing::Values(AreaCase{{"TopLeftCorner"}, kFramed, 120, 0, 0, A::TopLeft},
                      AreaCase{{"TopLeftAlongTheTop"}, kFramed, 120, 19, 2, A::TopLeft},
                      AreaCase{{"TopPastTheCorner"}, kFramed, 120, 20, 2, A::Top},
                      AreaCase{{"TopRightDownTheSide"}, kFramed, 120, 486, 19, A::TopRight},
                      AreaCase{{"Right"}, kFramed, 120, 484, 300, A::Right},
                      AreaCase{{"Left"}, kFramed, 120, 3, 300, A::Left},
                      AreaCase{{"Bottom"}, kFramed, 120, 200, 618, A::Bottom},
                      AreaCase{{"BottomRight"}, kFramed, 120, 487, 621, A::BottomRight},
                      AreaCase{{"BottomLeft"}, kFramed, 120, 1, 610, A::BottomLeft},
                      AreaCase{{"TitleNearTheCorner"}, kFramed, 120, 4, 4, A::Title},
                      AreaCase{{"Title"}, kFramed, 120, 200, 29, A::Title},
                      AreaCase{{"CloseButton"}, kFramed, 120, 470, 15, A::Close},
                      AreaCase{{"CloseButtonLeftEdge"}, kFramed, 120, 458, 4, A::Close},
                      AreaCase{{"TitleBesideClose"}, kFramed, 120, 457, 4, A::Title},
                      AreaCase{{"PictureCorner"}, kFramed, 120, 4, 30, A::Picture},
                      AreaCase{{"PictureLastPixel"}, kFramed, 120, 483, 617, A::Picture},
                      AreaCase{{"Scale2Edge"}, kFramed, 240, 7, 600, A::Left},
                      AreaCase{{"Scale2Picture"}, kFramed, 240, 8, 600, A::Picture},
                      AreaCase{{"Scale2Title"}, kFramed, 240, 400, 59, A::Title},
                      AreaCase{{"Scale2PictureTop"}, kFramed, 240, 400, 60, A::Picture},
                      // Maximised: no edge, the strip to the window's edges.
                      AreaCase{{"FlushCorner"}, kFlush, 120, 0, 0, A::Title},
                      AreaCase{{"FlushClose"}, kFlush, 120, 487, 0, A::Close},
                      AreaCase{{"FlushSide"}, kFlush, 120, 0, 300, A::Picture},
                      AreaCase{{"FlushBottom"}, kFlush, 120, 200, 621, A::Picture},
                      AreaCase{{"Bare"}, FrameLook::Bare, 120, 0, 0, A::Picture},
                      AreaCase{{"Outside"}, kFramed, 120, 488, 0, A::Picture}),
    CaseName<AreaCase>);

TEST(Insets, AreTheEdgeAndTheStripAtTheScale) {
  const FrameInsets framed = InsetsFor(FrameLook::Framed, 240);
  EXPECT_EQ(framed.left, 8);
  EXPECT_EQ(framed.top, 60);
  EXPECT_EQ(framed.right, 8);
  EXPECT_EQ(framed.bottom, 8);
  // Flush keeps the strip and drops the edge: 26 * 180 / 120 = 39.
  const FrameInsets flush = InsetsFor(FrameLook::Flush, 180);
  EXPECT_EQ(flush.left + flush.right + flush.bottom, 0);
  EXPECT_EQ(flush.top, 39);
  const FrameInsets bare = InsetsFor(FrameLook::Bare, 240);
  EXPECT_EQ(bare.left + bare.top + bare.right + bare.bottom, 0);
}

TEST(CloseButton, IsSquareAtTheStripsRightEnd) {
  // The right end is 488 less the edge of 4, and the side is the strip's 26: 484 - 26 = 458, from
  // row 4 to row 30.
  const RECT r = CloseButton(FrameLook::Framed, 120, 488);
  EXPECT_EQ(r.left, 458);
  EXPECT_EQ(r.top, 4);
  EXPECT_EQ(r.right, 484);
  EXPECT_EQ(r.bottom, 30);
  // Without a strip there is no button, and a width of zero or less is how the rectangle says so.
  const RECT none = CloseButton(FrameLook::Bare, 120, 488);
  EXPECT_LE(none.right - none.left, 0);
}

}  // namespace
