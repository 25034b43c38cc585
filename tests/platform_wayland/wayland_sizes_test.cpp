// The arithmetic from what the compositor says of the window to what the
// program makes of it: states, the focus, the surface's plan at each kind
// of scale, the start scale with the frame and the bounds.
#include "platform/wayland/wayland_sizes.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/table_cases.h"

namespace {

struct StatesCase : NamedCase {
  std::vector<uint32_t> states;
  ToplevelStates expected;
};

class States : public ::testing::TestWithParam<StatesCase> {};

TEST_P(States, AreReadFromTheConfiguresArray) {
  const ToplevelStates s = StatesOf(GetParam().states);
  const ToplevelStates& e = GetParam().expected;
  EXPECT_EQ(s.activated, e.activated);
  EXPECT_EQ(s.maximized, e.maximized);
  EXPECT_EQ(s.fullscreen, e.fullscreen);
  EXPECT_EQ(s.tiled, e.tiled);
}

// 1 maximized, 2 fullscreen, 3 resizing, 4 activated, 5 .. 8 tiled left, right, top, bottom.
INSTANTIATE_TEST_SUITE_P(
    Wayland, States,
    ::testing::Values(StatesCase{{"None"}, {}, {}}, StatesCase{{"ResizingAlone"}, {3}, {}},
                      StatesCase{{"Activated"}, {4}, {true, false, false, false}},
                      StatesCase{{"MaximizedActivated"}, {1, 4}, {true, true, false, false}},
                      StatesCase{{"Fullscreen"}, {2}, {false, false, true, false}},
                      StatesCase{{"TiledLeft"}, {5}, {false, false, false, true}},
                      StatesCase{{"TiledBottom"}, {8}, {false, false, false, true}},
                      StatesCase{{"UnknownLater"}, {9, 4}, {true, false, false, false}}),
    CaseName<StatesCase>);

TEST(Look, FollowsTheStatesWhereTheProgramDrawsTheFrame) {
  EXPECT_EQ(LookFor({}, true), FrameLook::Framed);
  EXPECT_EQ(LookFor({.maximized = true}, true), FrameLook::Flush);
  EXPECT_EQ(LookFor({.tiled = true}, true), FrameLook::Flush);
  EXPECT_EQ(LookFor({.maximized = true, .fullscreen = true}, true), FrameLook::Bare);
  EXPECT_EQ(LookFor({}, false), FrameLook::Bare);  // the compositor's frame
}

// The first configure tells the focus whichever it is: a window that opens
// without it must stop the pulse the program starts with.
TEST(Focus, TheFirstConfigureAlwaysTellsLaterOnesOnlyChanges) {
  EXPECT_EQ(FocusAfter(true, false, false), FocusStep::Lost);
  EXPECT_EQ(FocusAfter(true, false, true), FocusStep::Gained);
  EXPECT_EQ(FocusAfter(false, true, true), FocusStep::None);
  EXPECT_EQ(FocusAfter(false, false, false), FocusStep::None);
  EXPECT_EQ(FocusAfter(false, true, false), FocusStep::Lost);
  EXPECT_EQ(FocusAfter(false, false, true), FocusStep::Gained);
}

struct PlanCase : NamedCase {
  int width, height, scale120;
  bool fractional, bufferScales;
  SurfacePlan expected;
};

class Plan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plan, GivesTheBufferItsDevicePixels) {
  const PlanCase& c = GetParam();
  const SurfacePlan p = PlanFor(c.width, c.height, c.scale120, c.fractional, c.bufferScales);
  EXPECT_EQ(p.bufferWidth, c.expected.bufferWidth);
  EXPECT_EQ(p.bufferHeight, c.expected.bufferHeight);
  EXPECT_EQ(p.bufferScale, c.expected.bufferScale);
  EXPECT_EQ(p.viewport, c.expected.viewport);
  EXPECT_EQ(p.viewportWidth, c.expected.viewportWidth);
  EXPECT_EQ(p.viewportHeight, c.expected.viewportHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Wayland, Plan,
    ::testing::Values(
        PlanCase{{"WholeScale1"}, 248, 328, 120, false, true, {248, 328, 1, false, 0, 0}},
        PlanCase{{"WholeScale2"}, 248, 328, 240, false, true, {496, 656, 2, false, 0, 0}},
        // At 1.5 the buffer is drawn at 1.5 times and shown through the
        // viewport at the surface's size: without the destination the
        // compositor would show it 1.5 times too large.
        PlanCase{{"Fractional15"}, 640, 784, 180, true, true, {960, 1176, 1, true, 640, 784}},
        PlanCase{{"FractionalRounds"}, 333, 101, 150, true, true, {416, 126, 1, true, 333, 101}},
        PlanCase{{"NoBufferScale"}, 248, 328, 120, false, false, {248, 328, 0, false, 0, 0}}),
    CaseName<PlanCase>);

struct StartCase : NamedCase {
  const char* setting;
  int usableWidth, usableHeight;
  FrameLook look;
  int scale120;
  int expected;
};

class Start : public ::testing::TestWithParam<StartCase> {};

TEST_P(Start, LeavesRoomForTheFrame) {
  const StartCase& c = GetParam();
  EXPECT_EQ(
      WaylandStartScale(c.setting, c.usableWidth, c.usableHeight, c.look, c.scale120, 240, 294),
      c.expected);
}

// 294 x 3 = 882 rows fit 900 alone, not with the frame's 34.
INSTANTIATE_TEST_SUITE_P(
    Wayland, Start,
    ::testing::Values(StartCase{{"FramedOutput900"}, nullptr, 1024, 900, FrameLook::Framed, 120, 2},
                      StartCase{{"BareOutput900"}, nullptr, 1024, 900, FrameLook::Bare, 120, 3},
                      StartCase{{"FramedJustFits"}, nullptr, 1024, 916, FrameLook::Framed, 120, 3},
                      StartCase{{"FramedOneShort"}, nullptr, 1024, 915, FrameLook::Framed, 120, 2},
                      // At scale 2 the frame is 68 device rows: scale 6 needs 1764 + 68.
                      StartCase{{"FramedScale2"}, nullptr, 2048, 1831, FrameLook::Framed, 240, 5},
                      StartCase{{"Narrow"}, nullptr, 487, 2000, FrameLook::Framed, 120, 1},
                      StartCase{{"SettingStands"}, "4", 1024, 900, FrameLook::Framed, 120, 4},
                      StartCase{{"NothingKnown"}, nullptr, 0, 0, FrameLook::Framed, 120, 1}),
    CaseName<StartCase>);

TEST(FramedSize, IsThePictureAndTheFrameInSurfaceUnits) {
  int width = 0, height = 0;
  FramedSize(480, 588, FrameLook::Framed, 120, &width, &height);
  EXPECT_EQ(width, 488);
  EXPECT_EQ(height, 622);
  FramedSize(480, 588, FrameLook::Framed, 240, &width, &height);  // 496 x 656 device pixels
  EXPECT_EQ(width, 248);
  EXPECT_EQ(height, 328);
  FramedSize(480, 588, FrameLook::Bare, 180, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 392);
}

}  // namespace
