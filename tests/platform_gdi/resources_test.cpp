// The program's resources: lookup by number and by name, strings and bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/resources.h"
#include "tests/support/bmp_file.h"
#include "tests/support/canvas.h"

namespace {

// A 2 x 1 picture of 24 bits: red, then blue.
const std::vector<uint8_t> kTinyBmp = MakeBmp(
    {.width = 2, .height = 1, .pixel = [](int x, int) { return x == 0 ? 0xFF0000u : 0x0000FFu; }});
// Has the first two letters of a bitmap file but ends long before a full header, so loading it
// must fail.
constexpr uint8_t kBroken[] = {'B', 'M', 1, 2, 3};
constexpr char16_t kNew[] = u"New";
// Built from single characters so that no NUL follows; only the entry's size says where the string
// ends.
constexpr char16_t kUnterminated[] = {u'A', u'B', u'C'};
constexpr uint8_t kSound[] = {1, 2, 3, 4, 5};
// "OK" in little-endian units, starting at an odd address.
alignas(2) constexpr uint8_t kOddBytes[] = {0, 'O', 0, 'K', 0, 0, 0};

// The lookup test refers to these entries by index, so new ones belong at the end. SPLASH appears
// under two types to show that a name is matched only within its type.
const ResourceEntry kTable[] = {
    {RT_BITMAP, u"SPLASH", kTinyBmp.data(), kTinyBmp.size()},
    {RT_BITMAP, MAKEINTRESOURCEW(7), kTinyBmp.data(), kTinyBmp.size()},
    {RT_BITMAP, u"BROKEN", kBroken, sizeof(kBroken)},
    {RT_STRING, MAKEINTRESOURCEW(119), kNew, sizeof(kNew)},
    {RT_STRING, MAKEINTRESOURCEW(120), kUnterminated, sizeof(kUnterminated)},
    {RT_STRING, MAKEINTRESOURCEW(121), kOddBytes + 1, sizeof(kOddBytes) - 1},
    {u"WAVE", u"WAV_POP", kSound, sizeof(kSound)},
    {RT_RCDATA, u"SPLASH", kSound, sizeof(kSound)},
};

class Resources : public testing::Test {
 protected:
  // Installs the table before each test. The table is static, so it outlives the tests that look
  // things up in it.
  void SetUp() override { SetModuleResources(kTable); }
  HMODULE module = GetModuleHandleW(nullptr);
};

TEST_F(Resources, FoundByNumberAndByNameOfAnyCase) {
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
  struct Lookup {
    LPCWSTR name;
    LPCWSTR type;
    const ResourceEntry* expected;
  } const lookups[] = {
      {u"SPLASH", RT_BITMAP, &kTable[0]},
      {u"splash", RT_BITMAP, &kTable[0]},
      {u"Splash", RT_RCDATA, &kTable[7]},
      {MAKEINTRESOURCEW(7), RT_BITMAP, &kTable[1]},
      {u"wav_pop", u"wave", &kTable[6]},
      {u"WAV_POP", u"WAVE", &kTable[6]},
      {MAKEINTRESOURCEW(119), RT_STRING, &kTable[3]},
      {MAKEINTRESOURCEW(8), RT_BITMAP, nullptr},
      {u"SPLASH", RT_STRING, nullptr},
      {u"SPLASHX", RT_BITMAP, nullptr},
      {u"SPLAS", RT_BITMAP, nullptr},
      {u"WAV_POP", RT_RCDATA, nullptr},
      {u"7", RT_BITMAP, nullptr},
  };
  // Compares addresses, not contents: the handle found is the table entry itself. A null module
  // must find the same entries as the program's own.
  for (const Lookup& l : lookups) {
    EXPECT_EQ(FindResourceW(module, l.name, l.type), l.expected);
    EXPECT_EQ(FindResourceW(nullptr, l.name, l.type), l.expected);
  }
  HRSRC sound = FindResourceW(module, u"WAV_POP", u"WAVE");
  EXPECT_EQ(LoadResource(module, sound), kSound);
  EXPECT_EQ(SizeofResource(module, sound), sizeof(kSound));
}

TEST_F(Resources, HandlesFromElsewhereAreRefused) {
  // Well formed, but not part of the installed table, so it is refused for where it lies and not
  // for what it holds.
  const ResourceEntry stray{RT_BITMAP, u"X", kSound, 5};
  EXPECT_EQ(LoadResource(module, &stray), nullptr);
  EXPECT_EQ(SizeofResource(module, &stray), 0u);
  EXPECT_EQ(LoadResource(module, nullptr), nullptr);
  EXPECT_EQ(FindResourceW(module, nullptr, RT_BITMAP), nullptr);
}

TEST_F(Resources, StringsAreCopiedAndCutToTheBuffer) {
  WCHAR buffer[8] = {u'x', u'x', u'x'};
  EXPECT_EQ(LoadStringW(module, 119, buffer, 8), 3);
  EXPECT_EQ(std::u16string(buffer), u"New");
  // A buffer of 3 leaves room for two characters and the NUL; the returned count leaves the NUL
  // out.
  EXPECT_EQ(LoadStringW(module, 119, buffer, 3), 2);
  EXPECT_EQ(std::u16string(buffer), u"Ne");
  // A string without its NUL ends with the resource.
  EXPECT_EQ(LoadStringW(module, 120, buffer, 8), 3);
  EXPECT_EQ(std::u16string(buffer), u"ABC");
  // The entry skips the first byte of its aligned array, so its 16-bit units start at an odd
  // address and have to be read without assuming alignment.
  EXPECT_EQ(LoadStringW(module, 121, buffer, 8), 2);
  EXPECT_EQ(std::u16string(buffer), u"OK");
  // A missing string returns 0 and also empties the buffer, which still held "OK" from the call
  // before.
  EXPECT_EQ(LoadStringW(module, 999, buffer, 8), 0);
  EXPECT_EQ(buffer[0], 0);
  // With no room even for a NUL the call returns 0.
  EXPECT_EQ(LoadStringW(module, 119, buffer, 0), 0);
}

TEST_F(Resources, BitmapsByNameAndByNumber) {
  for (LPCWSTR name : {static_cast<LPCWSTR>(u"splash"), MAKEINTRESOURCEW(7)}) {
    HBITMAP bitmap = LoadBitmapW(module, name);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(PictureOf(dc, 2, 1), "rb\n");
    // The bitmap leaves the DC before it is deleted, so it is freed at once.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Found in the table but not readable as a bitmap; the next name is not in the table at all.
  // Both give null.
  EXPECT_EQ(LoadBitmapW(module, u"BROKEN"), nullptr);
  EXPECT_EQ(LoadBitmapW(module, u"MISSING"), nullptr);
}

}  // namespace
