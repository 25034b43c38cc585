// The colour difference against the published test pairs, the CIELAB of
// sRGB's primaries, and the simulations against grays and against figures
// measured apart from this code.
#include "tools/colour_vision/colour_vision.h"
#include "tools/colour_vision/sheet_colours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Pair {
  Lab one, two;
  double deltaE;
};

// Sharma, Wu and Dalal (2005), table 1: the 34 pairs and their CIEDE2000
// differences to four decimals. They include the cases an implementation
// gets wrong: hues on either side of 0 and 180 degrees, neutral colours,
// and the mean hue taken across the 360 degree wrap.
// clang-format off
constexpr Pair kPairs[] = {
    {{50.0000,   2.6772, -79.7751}, {50.0000,   0.0000, -82.7485},  2.0425},
    {{50.0000,   3.1571, -77.2803}, {50.0000,   0.0000, -82.7485},  2.8615},
    {{50.0000,   2.8361, -74.0200}, {50.0000,   0.0000, -82.7485},  3.4412},
    {{50.0000,  -1.3802, -84.2814}, {50.0000,   0.0000, -82.7485},  1.0000},
    {{50.0000,  -1.1848, -84.8006}, {50.0000,   0.0000, -82.7485},  1.0000},
    {{50.0000,  -0.9009, -85.5211}, {50.0000,   0.0000, -82.7485},  1.0000},
    {{50.0000,   0.0000,   0.0000}, {50.0000,  -1.0000,   2.0000},  2.3669},
    {{50.0000,  -1.0000,   2.0000}, {50.0000,   0.0000,   0.0000},  2.3669},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0009},  7.1792},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0010},  7.1792},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0011},  7.2195},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0012},  7.2195},
    {{50.0000,  -0.0010,   2.4900}, {50.0000,   0.0009,  -2.4900},  4.8045},
    {{50.0000,  -0.0010,   2.4900}, {50.0000,   0.0010,  -2.4900},  4.8045},
    {{50.0000,  -0.0010,   2.4900}, {50.0000,   0.0011,  -2.4900},  4.7461},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   0.0000,  -2.5000},  4.3065},
    {{50.0000,   2.5000,   0.0000}, {73.0000,  25.0000, -18.0000}, 27.1492},
    {{50.0000,   2.5000,   0.0000}, {61.0000,  -5.0000,  29.0000}, 22.8977},
    {{50.0000,   2.5000,   0.0000}, {56.0000, -27.0000,  -3.0000}, 31.9030},
    {{50.0000,   2.5000,   0.0000}, {58.0000,  24.0000,  15.0000}, 19.4535},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   3.1736,   0.5854},  1.0000},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   3.2972,   0.0000},  1.0000},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   1.8634,   0.5757},  1.0000},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   3.2592,   0.3350},  1.0000},
    {{60.2574, -34.0099,  36.2677}, {60.4626, -34.1751,  39.4387},  1.2644},
    {{63.0109, -31.0961,  -5.8663}, {62.8187, -29.7946,  -4.0864},  1.2630},
    {{61.2901,   3.7196,  -5.3901}, {61.4292,   2.2480,  -4.9620},  1.8731},
    {{35.0831, -44.1164,   3.7933}, {35.0232, -40.0716,   1.5901},  1.8645},
    {{22.7233,  20.0904, -46.6940}, {23.0331,  14.9730, -42.5619},  2.0373},
    {{36.4612,  47.8580,  18.3852}, {36.2715,  50.5065,  21.2231},  1.4146},
    {{90.8027,  -2.0831,   1.4410}, {91.1528,  -1.6435,   0.0447},  1.4441},
    {{90.9257,  -0.5406,  -0.9208}, {88.6381,  -0.8985,  -0.7239},  1.5381},
    {{ 6.7747,  -0.2908,  -2.4247}, { 5.8714,  -0.0985,  -2.2286},  0.6377},
    {{ 2.0776,   0.0795,  -1.1350}, { 0.9033,  -0.0636,  -0.5514},  0.9082},
};
// clang-format on

// Each pair to the four decimals printed, taken either way round.
TEST(ColourVision, DeltaE2000GivesThePublishedDifferences) {
  ASSERT_EQ(std::size(kPairs), 34u);
  for (size_t i = 0; i < std::size(kPairs); ++i) {
    const Pair& p = kPairs[i];
    EXPECT_NEAR(DeltaE2000(p.one, p.two), p.deltaE, 0.00005) << "pair " << i + 1;
    EXPECT_NEAR(DeltaE2000(p.two, p.one), p.deltaE, 0.00005) << "pair " << i + 1 << " reversed";
  }
}

// sRGB's primaries and white have known CIELAB values (D65).
TEST(ColourVision, LabOfTheSrgbPrimaries) {
  struct Case {
    Srgb8 colour;
    Lab lab;
  };
  for (const Case& c :
       {Case{{255, 255, 255}, {100, 0, 0}}, Case{{0, 0, 0}, {0, 0, 0}},
        Case{{255, 0, 0}, {53.24, 80.09, 67.20}}, Case{{0, 255, 0}, {87.73, -86.18, 83.18}},
        Case{{0, 0, 255}, {32.30, 79.19, -107.86}}, Case{{119, 119, 119}, {50.03, 0, 0}}}) {
    const Lab lab = ToLab(c.colour);
    SCOPED_TRACE(testing::Message()
                 << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b));
    EXPECT_NEAR(lab.l, c.lab.l, 0.01);
    EXPECT_NEAR(lab.a, c.lab.a, 0.01);
    EXPECT_NEAR(lab.b, c.lab.b, 0.01);
  }
}

// Every dichromat sees white, black and grays as grays.
TEST(ColourVision, SimulationsKeepGrays) {
  for (Vision v : kVisions)
    for (uint8_t g : {uint8_t{0}, uint8_t{128}, uint8_t{255}}) {
      const Srgb8 seen = Simulate(v, {g, g, g});
      EXPECT_NEAR(seen.r, g, 1) << VisionName(v);
      EXPECT_NEAR(seen.g, g, 1) << VisionName(v);
      EXPECT_NEAR(seen.b, g, 1) << VisionName(v);
    }
}

// The program's first five hues, whose nearest pairs were measured apart
// from this code: each vision's nearest two and their distance, to the
// tenth given. A wrong coefficient of a simulation moves its figure.
TEST(ColourVision, SimulationsGiveTheFirstHuesKnownNearestPairs) {
  constexpr Srgb8 kFirstHues[] = {
      {38, 96, 232}, {212, 44, 196}, {34, 170, 58}, {224, 42, 38}, {246, 200, 22}};
  struct Case {
    Vision vision;
    int one, other;
    double distance;
  };
  for (const Case& c :
       {Case{Vision::Normal, 0, 1, 28.5}, Case{Vision::Protanopia, 0, 1, 4.9},
        Case{Vision::Deuteranopia, 2, 3, 6.0}, Case{Vision::Tritanopia, 1, 3, 18.3}}) {
    const Nearest nearest = NearestPair(c.vision, kFirstHues);
    EXPECT_EQ(nearest.one, c.one) << VisionName(c.vision);
    EXPECT_EQ(nearest.other, c.other) << VisionName(c.vision);
    EXPECT_NEAR(nearest.distance, c.distance, 0.15) << VisionName(c.vision);
  }
}

// A bubble's colour is its body's, inside the rim: here a disc of 18
// pixels whose dark rim covers most of it, with a highlight in the body.
TEST(ColourVision, TileColourIsTheBodyInsideTheRim) {
  constexpr Srgb8 kBody{200, 40, 90}, kRim{60, 10, 30}, kGloss{250, 250, 250};
  const PixelAt bubble = [](int x, int y) {
    const double dx = x + 0.5 - 12, dy = y + 0.5 - 12, d = std::sqrt(dx * dx + dy * dy);
    if (d >= 9) return kBoardWhite;
    if (d >= 5) return kRim;
    return dx < -1 && dy < -1 && d > 3 ? kGloss : kBody;
  };
  EXPECT_EQ(TileColour(bubble, 2, 2, 20), kBody);
  EXPECT_EQ(TileColour([](int, int) { return kBoardWhite; }, 0, 0, 20), kBoardWhite);
}

}  // namespace
