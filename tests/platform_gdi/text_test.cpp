// Text: where a line goes, centring in a box, background modes, widths,
// weights and the font cache. Glyph shapes differ between font versions,
// so positions are checked on the inked box within a pixel or two.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/gdi/fonts.h"
#include "platform/gdi/objects.h"
#include "tests/support/canvas.h"
#include "tests/support/table_cases.h"

namespace {

// Copies at most LF_FACESIZE - 1 characters of the face name, and the zeroed structure supplies
// the terminator. The caller owns the font and must select it out of any DC before deleting it,
// which FontInDc does.
HFONT MakeFont(LONG height, LONG weight, const char16_t* face = u"Tahoma") {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&font);
}

// Selects a font into a DC for the length of a scope, then deletes it.
struct FontInDc {
  FontInDc(HDC target, HFONT made) : dc(target), font(made), old(SelectObject(target, made)) {}
  ~FontInDc() {
    // The old font goes back first: a font should not be deleted while it is still selected into a
    // DC.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

// With no fit count asked for, the width limit of 0 plays no part and the size covers all of the
// count characters.
SIZE Extent(HDC dc, const char16_t* text, int count) {
  SIZE size{};
  GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, &size);
  return size;
}

TEST(Text, ALineHangsFromTheTopOfItsCell) {
  Canvas canvas(60, 30);
  SetBkMode(canvas.dc, TRANSPARENT);
  const SIZE size = Extent(canvas.dc, u"Score:", 6);
  ASSERT_GT(size.cx, 20);
  ASSERT_GE(size.cy, 12);
  ASSERT_TRUE(ExtTextOutW(canvas.dc, 10, 5, 0, nullptr, u"Score:", 6, nullptr));
  const RECT ink = InkBox(canvas.dc, 60, 30, kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.left, 12);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.top, 8);  // capitals reach near the top of the cell
  EXPECT_LE(ink.bottom, 5 + size.cy);
  EXPECT_LE(ink.right, 10 + size.cx + 1);
  // The measured width includes the blank space after the last glyph, so the ink may end up to 3
  // pixels short of it.
  EXPECT_GE(ink.right, 10 + size.cx - 3);
}

struct CentringCase {
  LONG height;
  const char16_t* text;
  RECT box;
};

TEST(Text, DrawTextCentresOneLineInItsRectangle) {
  // clang-format off
  const CentringCase cases[] = {
      {-11, u"90", {3, 2, 28, 27}},      {-11, u"1056", {1, 0, 35, 35}},
      {-12, u"Standard", {0, 0, 80, 16}}, {-16, u"8", {5, 5, 25, 40}},
  };
  // clang-format on
  for (const CentringCase& c : cases) {
    Canvas canvas(90, 45);
    // Declared after the canvas, so it is destroyed first, while the DC is still there to take the
    // old font back.
    FontInDc font(canvas.dc, MakeFont(c.height, FW_NORMAL));
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT box = c.box;
    EXPECT_GT(DrawTextW(canvas.dc, c.text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    const RECT ink = InkBox(canvas.dc, 90, 45, kWhite);
    // Compare doubled centres to stay in integers.
    EXPECT_LE(std::abs((ink.left + ink.right) - (box.left + box.right)), 3) << c.box.right;
    // A limit of 4 on the doubled centres lets them lie 2 pixels apart, and the 3 used across
    // allows one and a half. For the first box the edges add up to 2 + 27 = 29, so those of the
    // ink must add up to between 25 and 33.
    EXPECT_LE(std::abs((ink.top + ink.bottom) - (box.top + box.bottom)), 4) << c.box.right;
  }
}

// Centred text never blurs over a half pixel: an odd spare width or
// height leaves the extra pixel on the right and at the bottom. Drawn
// centred, a line is the very picture of the same line drawn at the
// rounded-down offset.
TEST(Text, CentredTextTakesTheLeftAndTopPixelOfAnOddSpare) {
  // The pixels the box has beyond the measured size of the text.
  struct Spare {
    int width;
    int height;
  };
  for (const Spare spare : {Spare{0, 0}, Spare{1, 1}, Spare{7, 3}, Spare{8, 4}, Spare{13, 6}}) {
    Canvas centred(120, 40);
    Canvas placed(120, 40);
    SetBkMode(centred.dc, TRANSPARENT);
    SetBkMode(placed.dc, TRANSPARENT);
    const SIZE size = Extent(centred.dc, u"Standard", 8);
    RECT box{5, 2, 5 + size.cx + spare.width, 2 + size.cy + spare.height};
    DrawTextW(centred.dc, u"Standard", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Integer division rounds the offset down. A spare of 7 by 3 puts the line at 5 + 3 and 2 + 1,
    // which leaves 4 pixels on the right and 2 at the bottom.
    ExtTextOutW(placed.dc, 5 + spare.width / 2, 2 + spare.height / 2, 0, nullptr, u"Standard", 8,
                nullptr);
    // Comparing whole pictures also catches a shift of part of a pixel, which would change only
    // the blending at the glyph edges.
    EXPECT_EQ(centred.Picture(), placed.Picture()) << spare.width << " x " << spare.height;
  }
}

TEST(Text, DrawTextAlignsLeftAndRight) {
  Canvas canvas(100, 20);
  SetBkMode(canvas.dc, TRANSPARENT);
  const SIZE size = Extent(canvas.dc, u"MegaShift", 9);
  RECT box{10, 0, 90, 20};
  // A count of -1 means up to the terminating zero. The left-aligned call below gives the count of
  // 9 outright, so both forms are covered.
  DrawTextW(canvas.dc, u"MegaShift", -1, &box, DT_RIGHT | DT_SINGLELINE);
  RECT ink = InkBox(canvas.dc, 100, 20, kWhite);
  EXPECT_GE(ink.left, 90 - size.cx);
  EXPECT_LE(ink.right, 91);
  EXPECT_GE(ink.right, 87);
  // A fresh canvas, as the ink box would otherwise span the right-aligned line as well.
  Canvas left(100, 20);
  SetBkMode(left.dc, TRANSPARENT);
  DrawTextW(left.dc, u"MegaShift", 9, &box, DT_LEFT | DT_SINGLELINE);
  ink = InkBox(left.dc, 100, 20, kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.left, 12);
}

TEST(Text, OpaqueModeFillsTheTextCellAndTransparentModeKeepsTheBackground) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode);
    Canvas canvas(60, 24, kRed);
    SetBkMode(canvas.dc, mode);
    SetBkColor(canvas.dc, kWhite);
    SetTextColor(canvas.dc, kBlue);
    const SIZE size = Extent(canvas.dc, u"1234", 4);
    ExtTextOutW(canvas.dc, 4, 3, 0, nullptr, u"1234", 4, nullptr);
    int red = 0, white = 0, blue = 0, blended = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 60; ++x) {
        const COLORREF c = GetPixel(canvas.dc, x, y);
        // The cell is the measured extent placed at 4,3, with its right and bottom edges
        // exclusive. Outside it both modes must leave the red background alone.
        const bool inCell = x >= 4 && x < 4 + size.cx && y >= 3 && y < 3 + size.cy;
        if (!inCell) {
          ASSERT_EQ(c, kRed) << x << "," << y;
          continue;
        }
        // Each comparison adds 0 or 1. A pixel that is none of the three pure colours is a mix
        // made at a glyph edge.
        red += c == kRed;
        white += c == kWhite;
        blue += c == kBlue;
        blended += c != kRed && c != kWhite && c != kBlue;
      }
    // Small glyphs may hold few pixels of the pure text colour, so blended ones count as ink too.
    EXPECT_GT(blue + blended, 10);
    // Opaque text blends blue into the white fill, so no red is left in the cell. Transparent text
    // blends blue into the red, so pure white never appears.
    if (mode == OPAQUE) {
      EXPECT_EQ(red, 0);
      EXPECT_GT(white, 0);
    } else {
      EXPECT_EQ(white, 0);
      EXPECT_GT(red, 0);
    }
    EXPECT_GT(blended, 0) << "anti-aliased edges";
  }
}

TEST(Text, ExtentsAddUpAndCountWhatFits) {
  Canvas canvas(1, 1);
  const char16_t* text = u"Continuous";
  int dx[10] = {};
  int fit = -1;
  SIZE size{};
  const SIZE half = Extent(canvas.dc, text, 5);
  // The limit is exactly the width of the first five characters, so a fit of 5 shows that a
  // character ending right on the limit still counts.
  ASSERT_TRUE(GetTextExtentExPointW(canvas.dc, text, 10, half.cx, &fit, dx, &size));
  EXPECT_EQ(fit, 5);
  // The entries of dx are running widths from the start of the text, not widths of single
  // characters. All ten are filled although only five fit, and the size is likewise that of the
  // whole text.
  EXPECT_EQ(dx[4], half.cx);
  EXPECT_EQ(dx[9], size.cx);
  for (int i = 1; i < 10; ++i) EXPECT_GT(dx[i], dx[i - 1]);
  EXPECT_EQ(Extent(canvas.dc, text, 0).cx, 0);
  // No characters have no width, but they still have the height of a line.
  EXPECT_EQ(Extent(canvas.dc, text, 0).cy, size.cy);
}

TEST(Text, HeightsAndWeights) {
  Canvas canvas(1, 1);
  // The font lives only as long as one call, so each call leaves the DC with its default font
  // selected again. The default measurement further down relies on this.
  auto measure = [&](LONG height, LONG weight) {
    FontInDc font(canvas.dc, MakeFont(height, weight));
    return Extent(canvas.dc, u"Score:", 6);
  };
  // A negative height asks for the character height, without the internal leading that a cell
  // height includes.
  const SIZE regular = measure(-12, FW_NORMAL);
  const SIZE semibold = measure(-12, FW_SEMIBOLD);
  const SIZE bold = measure(-12, FW_BOLD);
  EXPECT_GT(bold.cx, regular.cx);
  EXPECT_GT(semibold.cx, regular.cx);  // a semibold face, or bold in its place
  // Glyph widths are rounded to pixels, so twice the height need not give exactly twice the width.
  // More than one and a half times is enough here.
  EXPECT_GT(measure(-24, FW_NORMAL).cx, regular.cx * 3 / 2);
  // A positive height asks for the cell height.
  EXPECT_NEAR(measure(20, FW_NORMAL).cy, 20, 1);
  EXPECT_NEAR(measure(14, FW_NORMAL).cy, 14, 1);
  // The default font is a small sans of about 12 pixels.
  const SIZE byDefault = Extent(canvas.dc, u"Score:", 6);
  EXPECT_EQ(byDefault.cx, regular.cx);
  EXPECT_GE(byDefault.cy, 12);
  EXPECT_LE(byDefault.cy, 17);
}

TEST(Text, UnknownFaceNamesFallBackToASansFace) {
  Canvas canvas(1, 1);
  FontInDc font(canvas.dc, MakeFont(-12, FW_NORMAL, u"No Such Face 123"));
  EXPECT_GT(Extent(canvas.dc, u"Score:", 6).cx, 0);
}

// The widths of a word in the regular and the bold face, and whether
// fontconfig was needed to find them.
struct FaceFigures {
  LONG regular;
  LONG bold;
  bool fontconfig;
};

// Each font has a block of its own, so it is out of the DC and deleted before the next is made.
// The fontconfig flag is read last, so that it covers the search for both weights.
FaceFigures MeasureFaces() {
  Canvas canvas(1, 1);
  FaceFigures figures{};
  {
    FontInDc font(canvas.dc, MakeFont(-12, FW_NORMAL, u"Tahoma"));
    figures.regular = Extent(canvas.dc, u"Statistics", 10).cx;
  }
  {
    FontInDc font(canvas.dc, MakeFont(-12, FW_BOLD, u"Tahoma"));
    figures.bold = Extent(canvas.dc, u"Statistics", 10).cx;
  }
  figures.fontconfig = FontconfigLoaded();
  return figures;
}

TEST(Text, TheKnownFaceComesFromItsPackagedFilesAndFontconfigOnlyWhenTheyAreMissing) {
  if (access("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", R_OK) != 0)
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // Starts from an empty cache, so the faces are looked up anew and not answered by ones an
  // earlier test opened.
  ReleaseGdiCaches();
  const FaceFigures known = MeasureFaces();
  EXPECT_FALSE(known.fontconfig) << "no fontconfig configuration on the normal path";
  EXPECT_GT(known.bold, known.regular);

  // With no font files in the named folder, the same two measurements have to go through
  // fontconfig.
  SetKnownFontFolder("/nonexistent-font-folder");
  const FaceFigures fallback = MeasureFaces();
  // Null brings back the usual folder. This is done before the checks, and the last measurement of
  // the test depends on it.
  SetKnownFontFolder(nullptr);
  EXPECT_TRUE(fallback.fontconfig);
  // Here fontconfig's sans is the same family: the same widths, weight for weight.
  EXPECT_EQ(fallback.regular, known.regular);
  EXPECT_EQ(fallback.bold, known.bold);
  EXPECT_FALSE(MeasureFaces().fontconfig) << "the known files are used again";
}

TEST(Text, FreeTypeIsInMemoryOnlyWhileASizeOrAGlyphIsMade) {
  if (access("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", R_OK) != 0)
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  SetKnownFontFolder(nullptr);  // no size made, no fontconfig
  // A precondition for the checks below: had FreeType been loaded already, they could not show
  // that making a size lets it go again.
  ASSERT_FALSE(FreeTypeLoaded());
  Canvas canvas(60, 20);
  FontInDc font(canvas.dc, MakeFont(-15, FW_NORMAL));
  EXPECT_GT(Extent(canvas.dc, u"Score", 5).cx, 0);
  EXPECT_FALSE(FreeTypeLoaded()) << "let go once the size is made";
  // Outside printable ASCII: rendered on first use, FreeType loaded for it.
  EXPECT_GT(Extent(canvas.dc, u"\u00e9", 1).cx, 0);
  EXPECT_FALSE(FreeTypeLoaded()) << "let go once the glyph is made";
  // The face still counts as open although FreeType is not loaded, so cached faces outlive the
  // library's stay in memory.
  EXPECT_GT(OpenFaceCount(), 0);
}

TEST(Text, MakingAndDeletingAFontPerDrawingReusesTheCachedFace) {
  Canvas canvas(40, 20);
  FaceEntry* first = nullptr;
  int faces = 0;
  // Each round makes, uses and deletes a font, as a program does that creates its fonts while
  // drawing. A face opened per font would show in the final count.
  for (int i = 0; i < 2000; ++i) {
    HFONT font = MakeFont(-12, FW_BOLD);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    ExtTextOutW(canvas.dc, 0, 0, 0, nullptr, u"42", 2, nullptr);
    // The first round sets the reference. Later fonts are new objects, but the same height, weight
    // and name must lead to the same entry.
    if (i == 0) {
      first = FaceOf(*LiveObject(font));
      faces = OpenFaceCount();
    }
    // Looked up while the font is alive, since LiveObject is given its handle. The assertion stops
    // the test at the first mismatch, not after up to 2000 reports.
    ASSERT_EQ(FaceOf(*LiveObject(font)), first);
    SelectObject(canvas.dc, old);
    ASSERT_TRUE(DeleteObject(font));
  }
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(OpenFaceCount(), faces);
}

TEST(Text, ReleasingTheCachesLeavesLiveFontsUsable) {
  Canvas canvas(40, 20);
  FontInDc font(canvas.dc, MakeFont(-12, FW_NORMAL));
  const SIZE before = Extent(canvas.dc, u"7", 1);
  // The font is still selected into the DC here. After its face is dropped from the cache, the
  // next measurement has to open one again and arrive at the same width.
  ReleaseGdiCaches();
  EXPECT_EQ(OpenFaceCount(), 0);
  EXPECT_EQ(Extent(canvas.dc, u"7", 1).cx, before.cx);
}

// A line drawn in a font on a fresh canvas, as a picture.
std::string PictureOfText(HFONT font, const char16_t* text, int width, int height) {
  Canvas canvas(width, height);
  SetBkMode(canvas.dc, TRANSPARENT);
  HGDIOBJ old = SelectObject(canvas.dc, font);
  ExtTextOutW(canvas.dc, 2, 2, 0, nullptr, text,
              static_cast<UINT>(std::char_traits<char16_t>::length(text)), nullptr);
  SelectObject(canvas.dc, old);
  return canvas.Picture();
}

// The cache holds sixteen sizes and room for their glyphs: past either it
// is emptied and made again, and a font that found its size before finds
// it again, not what took its place.
struct ManySizesCase : NamedCase {
  LONG first;  // pixels, in both weights, to the last
  LONG last;
};

class ManySizes : public testing::TestWithParam<ManySizesCase> {};

TEST_P(ManySizes, AreMadeAgainPastTheCache) {
  const ManySizesCase& c = GetParam();
  ReleaseGdiCaches();
  const HFONT kept = MakeFont(-12, FW_NORMAL);
  const std::string before = PictureOfText(kept, u"Score", 50, 20);
  ASSERT_NE(before.find('#'), std::string::npos);
  Canvas other(1, 1);
  int made = 1;
  const LONG step = c.first < c.last ? 1 : -1;
  for (LONG height = c.first; height != c.last + step; height += step) {
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
      FontInDc font(other.dc, MakeFont(-height, weight));
      ASSERT_GT(Extent(other.dc, u"Score", 5).cx, 0) << height;
      ++made;
    }
  }
  EXPECT_LT(OpenFaceCount(), made) << "the cache was emptied on the way";
  EXPECT_EQ(PictureOfText(kept, u"Score", 50, 20), before);
  DeleteObject(kept);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ManySizes,
                         testing::Values(ManySizesCase{"TheTableFills", 8, 16},
                                         ManySizesCase{"TheRoomFills", 24, 17}),
                         CaseName<ManySizesCase>);

// Glyphs outside a size's printable characters are kept in a table and a
// room of their own; when either is full they are forgotten, and a glyph
// after them is rendered as it would be on its own.
struct OtherGlyphsCase : NamedCase {
  LONG height;
  std::u16string flood;  // more than the table or the room holds
};

class OtherGlyphs : public testing::TestWithParam<OtherGlyphsCase> {};

TEST_P(OtherGlyphs, AreRenderedAgainOnceTheirTableOrRoomIsFull) {
  const OtherGlyphsCase& c = GetParam();
  const int side = static_cast<int>(-c.height * 3 / 2 + 4);
  const HFONT font = MakeFont(c.height, FW_BOLD);
  ReleaseGdiCaches();
  const std::string alone = PictureOfText(font, u"\u00e9", side, side);
  ASSERT_NE(alone.find('#'), std::string::npos);
  ReleaseGdiCaches();
  Canvas canvas(1, 1);
  HGDIOBJ old = SelectObject(canvas.dc, font);
  EXPECT_GT(Extent(canvas.dc, c.flood.c_str(), static_cast<int>(c.flood.size())).cx, 0);
  SelectObject(canvas.dc, old);
  EXPECT_EQ(PictureOfText(font, u"\u00e9", side, side), alone);
  DeleteObject(font);
}

std::u16string Run(char16_t first, int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += static_cast<char16_t>(first + i);
  return text;
}

INSTANTIATE_TEST_SUITE_P(Glyphs, OtherGlyphs,
                         testing::Values(OtherGlyphsCase{"TheTableFills", -12, Run(u'\u0100', 300)},
                                         // Sizes above 24 pixels render every glyph on first use.
                                         OtherGlyphsCase{"TheRoomFills", -300, Run(u'A', 58)}),
                         CaseName<OtherGlyphsCase>);

// The known faces' folder is taken up to the longest path the system
// opens: a path of 4095 bytes is used, and one byte longer is never cut to
// name another file (here a link at the cut name), so fontconfig finds the face.
struct LongFolderCase : NamedCase {
  size_t folderLength;
  const char* linkName;
  bool fontconfig;
};

class LongFontFolder : public testing::TestWithParam<LongFolderCase> {};

TEST_P(LongFontFolder, IsUsedUpToTheLongestPath) {
  const LongFolderCase& c = GetParam();
  if (access("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", R_OK) != 0)
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("vededuda_gdi_fonts_" + std::to_string(getpid()));
  std::string folder = base.string();
  ASSERT_LT(folder.size() + 2, c.folderLength);
  while (folder.size() < c.folderLength) {
    const size_t part = std::min<size_t>(200, c.folderLength - folder.size() - 1);
    folder += "/" + std::string(std::max<size_t>(part, 1), 'd');
  }
  folder.resize(c.folderLength);
  ASSERT_NE(folder.back(), '/');
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  folder + "/" + c.linkName);
  SetKnownFontFolder(folder.c_str());
  Canvas canvas(1, 1);
  EXPECT_GT(Extent(canvas.dc, u"Score", 5).cx, 0);
  EXPECT_EQ(FontconfigLoaded(), c.fontconfig);
  SetKnownFontFolder(nullptr);
  std::filesystem::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LongFontFolder,
    testing::Values(LongFolderCase{"ThePathJustFits", 4095 - 15, "DejaVuSans.ttf", false},
                    LongFolderCase{"OneByteTooLong", 4096 - 15, "DejaVuSans.tt", true}),
    CaseName<LongFolderCase>);

TEST(Text, OpaqueRectangleAndClippingOfExtTextOut) {
  Canvas canvas(30, 20, kRed);
  SetBkMode(canvas.dc, TRANSPARENT);
  SetBkColor(canvas.dc, kGreen);
  RECT clip{2, 2, 12, 10};
  // ETO_OPAQUE fills the rectangle with the background colour even though the mode is TRANSPARENT.
  // The text starts at 0,0, outside the rectangle, so the exact edges checked below show both that
  // the fill reaches them and that the glyphs are clipped to them.
  ExtTextOutW(canvas.dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, u"WWWW", 4, nullptr);
  const RECT changed = InkBox(canvas.dc, 30, 20, kRed);
  EXPECT_EQ(changed.left, 2);
  EXPECT_EQ(changed.top, 2);
  EXPECT_EQ(changed.right, 12);
  EXPECT_EQ(changed.bottom, 10);
  // A null text with a count above zero is refused.
  EXPECT_FALSE(ExtTextOutW(canvas.dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

}  // namespace
