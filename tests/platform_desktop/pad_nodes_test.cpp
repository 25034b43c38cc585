// Which input nodes may be game pads, told before SDL's pad code is
// started: by an event node's buttons, and by the names in the folder.
#include "platform/desktop/pad_nodes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

using KeyBits = std::array<uint8_t, KEY_MAX / 8 + 1>;

KeyBits Keys(std::initializer_list<unsigned> codes) {
  KeyBits bits{};
  for (unsigned c : codes) bits[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
  return bits;
}

// A pad has buttons of the joystick and game pad ranges; a keyboard, a
// mouse, a touch screen or a stylus tablet has none of them, however many
// of its own it has.
TEST(PadNodes, AnEventNodeIsAPadByItsButtons) {
  const struct {
    const char* what;
    KeyBits bits;
    bool pad;
  } cases[] = {
      {"a keyboard", Keys({KEY_ESC, KEY_A, KEY_ENTER, KEY_LEFT, KEY_F10}), false},
      {"a mouse", Keys({BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_TASK}), false},
      {"a touch screen", Keys({BTN_TOUCH}), false},
      {"a stylus tablet", Keys({BTN_TOOL_PEN, BTN_STYLUS, BTN_TOUCH, BTN_DIGI}), false},
      {"no buttons at all", Keys({}), false},
      {"a game pad", Keys({BTN_SOUTH, BTN_EAST, BTN_START, BTN_SELECT}), true},
      {"a joystick's trigger alone", Keys({BTN_TRIGGER}), true},
      {"the last of the pad's range", Keys({BTN_THUMBR}), true},
      {"a pad that numbers its buttons", Keys({BTN_TRIGGER_HAPPY1}), true},
      {"a keyboard with a pad's button", Keys({KEY_A, BTN_GAMEPAD}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyBitsMayBeAPad(c.bits), c.pad) << c.what;
  EXPECT_FALSE(KeyBitsMayBeAPad(std::span<const uint8_t>(Keys({BTN_SOUTH}).data(), 4)))
      << "bits past the end read";
}

class PadFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = std::filesystem::temp_directory_path() / "pad-folder.XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    path = name;
  }
  void TearDown() override {
    if (folder >= 0) close(folder);
    std::filesystem::remove_all(path);
  }
  int Open() {
    folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder;
  }
  void Node(const char* name) { std::ofstream{path / name}; }
  std::filesystem::path path;
  int folder = -1;
};

// A joystick node is a pad by its name; an event node only by its buttons,
// which a file that is no device has none of; other nodes are none.
TEST_F(PadFolder, AFolderHoldsAPadOnlyWhereANodeMayBeOne) {
  for (const char* name : {"mouse0", "mice", "event3", "by-id"}) Node(name);
  ASSERT_GE(Open(), 0);
  EXPECT_FALSE(FolderMayHoldAPad(folder)) << "no node here is a pad";
  EXPECT_FALSE(NodeMayBeAPad(folder, "event3"));
  EXPECT_FALSE(NodeMayBeAPad(folder, "event9")) << "a node that is not there";
  Node("js0");
  EXPECT_TRUE(NodeMayBeAPad(folder, "js0"));
  EXPECT_TRUE(FolderMayHoldAPad(folder)) << "js0 not found among the others";
}

}  // namespace
