// What the window shows, read back from the buffer committed last in
// logical pixels, so that the window manager presents only what differs
// from it: at the picture's place and scale in the buffer, and nothing
// before a buffer was committed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/wayland/wayland_internal.h"

namespace {

// A window of 520 x 600 device pixels at scale 2: the 480 x 588 picture
// at (20, 6). Each pixel of buffer 1 is its own value; buffer 0 is zeros.
class ShownRow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i % 0xFFFFFF);
    wls.width = 240;
    wls.height = 294;
    wls.bufferWidth = 520;
    wls.bufferHeight = 600;
    wls.picture = LayoutFor(520, 600, 240, 294);
    wls.buffers[0].pixels = reinterpret_cast<uint8_t*>(zeros.data());
    wls.buffers[1].pixels = reinterpret_cast<uint8_t*>(pixels.data());
    wls.shown = 1;
    wls.configured = true;
  }
  void TearDown() override { wls = WaylandState{}; }
  // The device pixel a logical pixel's block starts at.
  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(6 + 2 * y) * 520 + 20 + 2 * x];
  }
  std::vector<uint32_t> Read(int y, int left, int right) {
    std::vector<uint32_t> row(static_cast<size_t>(right - left));
    if (!WaylandShownRow(y, left, right, row.data())) return {};
    return row;
  }
  std::vector<uint32_t> pixels = std::vector<uint32_t>(520 * 600);
  std::vector<uint32_t> zeros = std::vector<uint32_t>(520 * 600);
};

TEST_F(ShownRow, IsTheBufferCommittedLastAtThePicturesPlaceAndScale) {
  for (int y : {0, 1, 150, 293}) {
    const std::vector<uint32_t> row = Read(y, 3, 240);
    ASSERT_EQ(row.size(), 237u) << y;
    for (int x = 3; x < 240; ++x)
      ASSERT_EQ(row[static_cast<size_t>(x - 3)], At(x, y)) << x << ", " << y;
  }
  wls.shown = 0;
  EXPECT_EQ(Read(10, 0, 4), (std::vector<uint32_t>{0, 0, 0, 0})) << "not the buffer committed last";
}

TEST_F(ShownRow, CannotTellBeforeAPictureOrWhatTheWindowDoesNotShow) {
  wls.shown = -1;
  EXPECT_TRUE(Read(0, 0, 240).empty()) << "nothing committed yet";
  wls.shown = 1;
  wls.picture =
      LayoutFor(200, 600, 240, 294);  // narrower than the screen: its first 200 pixels at scale 1
  EXPECT_TRUE(Read(0, 100, 240).empty()) << "a part the window does not show";
  EXPECT_EQ(Read(0, 0, 200).size(), 200u);
}

}  // namespace
