// Cursor images read from made Xcursor files: the nominal size nearest to
// the one asked for, a file that is not sound, a theme found through
// another's Inherits in the folders XCURSOR_PATH names, and a cursor whose
// path is as long as the system takes.
#include "platform/wayland/wayland_cursor_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

struct MadeImage {
  uint32_t nominal;
  uint32_t width, height, hotX, hotY;
  uint32_t color;
};

void Put(std::vector<uint8_t>& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

// An Xcursor file: the header, the table of contents, an image chunk each.
std::vector<uint8_t> CursorFile(const std::vector<MadeImage>& images) {
  std::vector<uint8_t> out;
  for (const uint32_t w : {0x72756358u, 16u, 0x10000u, static_cast<uint32_t>(images.size())})
    Put(out, w);
  uint32_t at = 16 + 12 * static_cast<uint32_t>(images.size());
  for (const MadeImage& i : images) {
    Put(out, 0xFFFD0002);
    Put(out, i.nominal);
    Put(out, at);
    at += 36 + i.width * i.height * 4;
  }
  for (const MadeImage& i : images) {
    for (const uint32_t w :
         {36u, 0xFFFD0002u, i.nominal, 1u, i.width, i.height, i.hotX, i.hotY, 0u})
      Put(out, w);
    for (uint32_t p = 0; p < i.width * i.height; ++p) Put(out, i.color);
  }
  return out;
}

std::array<uint32_t, 64 * 64> room{};
std::span<uint32_t> Room(int, int) { return room; }

class CursorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "cursors.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    unsetenv("XCURSOR_PATH");
  }
  bool Read(const std::vector<uint8_t>& bytes, int size, CursorImage* image) {
    const std::filesystem::path path = folder / "one";
    EXPECT_TRUE(WriteBytes(path, bytes));
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool read = ReadCursorFile(fd, size, Room, image);
    close(fd);
    return read;
  }
  std::filesystem::path folder;
};

TEST_F(CursorFiles, TheNearestNominalSizeIsRead) {
  const std::vector<uint8_t> file = CursorFile({{24, 24, 24, 3, 4, 0xFF000001},
                                                {48, 48, 48, 6, 8, 0xFF000002},
                                                {32, 32, 32, 5, 5, 0xFF000003}});
  CursorImage image;
  ASSERT_TRUE(Read(file, 48, &image));
  EXPECT_EQ(image.nominal, 48);
  EXPECT_EQ(image.width, 48);
  EXPECT_EQ(image.hotX, 6);
  EXPECT_EQ(image.hotY, 8);
  EXPECT_EQ(room[0], 0xFF000002u);
  EXPECT_EQ(room[48 * 48 - 1], 0xFF000002u);
  ASSERT_TRUE(Read(file, 28, &image));  // 24 and 32 are as near: the first listed
  EXPECT_EQ(image.nominal, 24);
  ASSERT_TRUE(Read(file, 31, &image));
  EXPECT_EQ(image.nominal, 32);
}

TEST_F(CursorFiles, AFileThatIsNotSoundGivesNoImage) {
  const std::vector<uint8_t> good = CursorFile({{24, 24, 24, 3, 4, 0xFF000001}});
  CursorImage image;
  ASSERT_TRUE(Read(good, 24, &image));
  std::vector<uint8_t> cut(good.begin(), good.end() - 4);  // the last pixel missing
  EXPECT_FALSE(Read(cut, 24, &image));
  EXPECT_FALSE(
      Read(CursorFile({{24, 24, 24, 24, 4, 0xFF000001}}), 24, &image));  // hot spot outside
  EXPECT_FALSE(Read(CursorFile({{24, 2000, 2, 0, 0, 0xFF000001}}), 24, &image));  // far too wide
  std::vector<uint8_t> magic = good;
  magic[0] = 'Y';
  EXPECT_FALSE(Read(magic, 24, &image));
  EXPECT_FALSE(Read(CursorFile({}), 24, &image));
}

TEST_F(CursorFiles, AThemeLacksACursorItsParentHas) {
  // The first folder holds the theme, which inherits from one in the second.
  ASSERT_TRUE(
      WriteBytes(folder / "a/child/index.theme",
                 std::vector<uint8_t>{'[',  'I', 'c', 'o', 'n', ' ', 'T', 'h', 'e', 'm', 'e', ']',
                                      '\n', 'I', 'n', 'h', 'e', 'r', 'i', 't', 's', '=', 'n', 'o',
                                      'n',  'e', ',', 'p', 'a', 'r', 'e', 'n', 't', '\n'}));
  ASSERT_TRUE(WriteBytes(folder / "a/child/cursors/left_ptr",
                         CursorFile({{24, 24, 24, 1, 1, 0xFF0000AA}})));
  ASSERT_TRUE(WriteBytes(folder / "b/parent/cursors/top_side",
                         CursorFile({{24, 24, 24, 12, 0, 0xFF0000BB}})));
  const std::string path = (folder / "a").string() + ":" + (folder / "b").string();
  setenv("XCURSOR_PATH", path.c_str(), 1);
  CursorImage image;
  ASSERT_TRUE(ReadThemeCursor("child", "top_side", 24, Room, &image));
  EXPECT_EQ(image.hotX, 12);
  EXPECT_EQ(room[0], 0xFF0000BBu);
  ASSERT_TRUE(ReadThemeCursor("child", "left_ptr", 24, Room, &image));
  EXPECT_EQ(room[0], 0xFF0000AAu);
  EXPECT_FALSE(ReadThemeCursor("child", "bottom_side", 24, Room, &image));
  EXPECT_FALSE(ReadThemeCursor("parentless", "left_ptr", 24, Room, &image));
}

// A cursor's path that is as long as a path may be is read; one a byte
// longer names no file, and never the one it would name cut short.
TEST_F(CursorFiles, APathAsLongAsThePathsTheSystemTakesIsReadAndNoLonger) {
  constexpr size_t kLongestPath = 4095;  // PATH_MAX without its NUL
  const std::string cursors = "/t/cursors/";
  std::string themes = folder.string();
  // Folders as long as a name may be, nearly, until the cursor's name is
  // between 50 and 250 bytes long.
  while (themes.size() + 201 + cursors.size() + 50 <= kLongestPath)
    themes += "/" + std::string(200, 'd');
  const std::string fits(kLongestPath - themes.size() - cursors.size(), 'c');
  ASSERT_TRUE(WriteBytes(themes + cursors + fits, CursorFile({{24, 24, 24, 1, 1, 0xFF0000AA}})));
  setenv("XCURSOR_PATH", themes.c_str(), 1);
  const struct {
    const char* what;
    std::string name;
    bool read;
  } cases[] = {{"just fits", fits, true}, {"a byte too long", fits + "c", false}};
  for (const auto& c : cases) {
    room[0] = 0;
    CursorImage image;
    EXPECT_EQ(ReadThemeCursor("t", c.name.c_str(), 24, Room, &image), c.read) << c.what;
    EXPECT_EQ(room[0], c.read ? 0xFF0000AAu : 0u) << c.what;
  }
}

}  // namespace
