// The web backend's game pads, through the Gamepad API in its standard
// layout: the same keys as the desktop's pads (D-pad and left stick the
// arrows, A Enter, B Escape, X Ctrl+Z, Start F10, Back F2), the last
// direction pressed repeating while held as a held key does. The API tells
// no presses, only how the pads stand, so they are read at each wake and
// every frame's time while one is there and the tab is shown; with none,
// nothing wakes for them.
#include <emscripten/html5.h>

#include <array>

#include "platform/web/web_internal.h"
#include "platform/windows.h"

namespace {

constexpr uint32_t kReadEveryMs = 16;
constexpr uint32_t kRepeatDelayMs = 660;  // as the desktop's held key
constexpr uint32_t kRepeatIntervalMs = 40;
constexpr double kStickPress = 0.5;  // beyond half the travel; let go below a third
constexpr double kStickRelease = 11000.0 / 32768.0;

// The standard layout's buttons and axes.
constexpr std::array<int, 4> kDirectionButtons{14, 15, 12, 13};  // left, right, up, down
constexpr std::array<UINT, 4> kDirectionKeys{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
struct ButtonKey {
  int button;
  UINT key;
  bool withControl;  // held with Ctrl, as the key's command needs
};
constexpr std::array<ButtonKey, 5> kButtonKeys{{
    {0, VK_RETURN, false},
    {1, VK_ESCAPE, false},
    {2, 'Z', true},
    {9, VK_F10, false},
    {8, VK_F2, false},
}};
constexpr int kMaxPads = 4;

struct Pads {
  bool supported = true;
  int present = 0;  // pads seen at the last read
  uint32_t nextRead = 0;
  std::array<std::array<bool, 4>, kMaxPads> leaning{};  // each pad's left stick
  std::array<bool, 4> held{};                           // the directions, as keys
  std::array<bool, kButtonKeys.size()> pressed{};
  int repeating = -1;  // the direction that repeats, -1 none
  uint32_t nextRepeat = 0;
};
Pads pads;

bool Due(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

void Key(bool down, UINT key) {
  WebQueue(BackendEvent{down ? BackendEvent::Kind::KeyDown : BackendEvent::Kind::KeyUp, 0, 0, key});
}

bool Leans(bool was, double toward) { return was ? toward > kStickRelease : toward > kStickPress; }

// How the pads stand now: directions and buttons held on any of them.
void Read(std::array<bool, 4>& directions, std::array<bool, kButtonKeys.size()>& buttons) {
  pads.present = 0;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count && i < kMaxPads; ++i) {
    EmscriptenGamepadEvent g{};
    if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
    ++pads.present;
    auto& lean = pads.leaning[static_cast<size_t>(i)];
    if (g.numAxes >= 2) {
      const std::array<double, 4> toward{-g.axis[0], g.axis[0], -g.axis[1], g.axis[1]};
      for (size_t d = 0; d < 4; ++d) lean[d] = Leans(lean[d], toward[d]);
    }
    for (size_t d = 0; d < 4; ++d)
      directions[d] =
          directions[d] || lean[d] ||
          (kDirectionButtons[d] < g.numButtons && g.digitalButton[kDirectionButtons[d]]);
    for (size_t b = 0; b < kButtonKeys.size(); ++b)
      buttons[b] = buttons[b] ||
                   (kButtonKeys[b].button < g.numButtons && g.digitalButton[kButtonKeys[b].button]);
  }
}

void Settle(const std::array<bool, 4>& directions, uint32_t now) {
  for (size_t d = 0; d < 4; ++d) {
    if (directions[d] == pads.held[d]) continue;
    pads.held[d] = directions[d];
    Key(directions[d], kDirectionKeys[d]);
    if (directions[d]) {
      pads.repeating = static_cast<int>(d);
      pads.nextRepeat = now + kRepeatDelayMs;
    } else if (pads.repeating == static_cast<int>(d)) {
      pads.repeating = -1;
    }
  }
}

void Press(const std::array<bool, kButtonKeys.size()>& buttons) {
  for (size_t b = 0; b < kButtonKeys.size(); ++b) {
    if (buttons[b] == pads.pressed[b]) continue;
    pads.pressed[b] = buttons[b];
    const ButtonKey& k = kButtonKeys[b];
    if (k.withControl && buttons[b]) Key(true, VK_CONTROL);
    Key(buttons[b], k.key);
    if (k.withControl && !buttons[b]) Key(false, VK_CONTROL);
  }
}

}  // namespace

void WebReadPads(uint32_t now) {
  if (!pads.supported || web.hidden || !Due(now, pads.nextRead)) return;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    pads.supported = false;
    return;
  }
  pads.nextRead = now + kReadEveryMs;
  std::array<bool, 4> directions{};
  std::array<bool, kButtonKeys.size()> buttons{};
  Read(directions, buttons);
  Settle(directions, now);
  Press(buttons);
  if (pads.repeating >= 0 && Due(now, pads.nextRepeat)) {
    Key(true, kDirectionKeys[static_cast<size_t>(pads.repeating)]);
    pads.nextRepeat = now + kRepeatIntervalMs;
  }
}

int WebPadDueIn(uint32_t now) {
  if (!pads.supported || pads.present == 0) return -1;
  return Due(now, pads.nextRead) ? 0 : static_cast<int>(pads.nextRead - now);
}
