// The web backend's game pads, through the Gamepad API in its standard
// layout: the same keys as the desktop's pads (platform/pad_keys.h). The API tells
// no presses, only how the pads stand, so they are read at each wake and
// every frame's time while one is there and the tab is shown; with none,
// nothing wakes for them.
#include <emscripten/html5.h>

#include <array>

#include "platform/pad_keys.h"
#include "platform/web/web_internal.h"
#include "platform/windows.h"

namespace {

constexpr uint32_t kReadEveryMs = 16;

// The standard layout's buttons, in the order of the tables of
// platform/pad_keys.h.
constexpr std::array<int, kPadDirections> kDirectionButtons{14, 15, 12, 13};
constexpr std::array<int, kPadButtonKeys.size()> kKeyButtons{0, 1, 2, 9, 8};
constexpr int kMaxPads = 4;

struct Pads {
  bool supported = true;
  int present = 0;  // pads seen at the last read
  uint32_t nextRead = 0;
  std::array<std::array<bool, kPadDirections>, kMaxPads> leaning{};  // each pad's left stick
  std::array<bool, kPadButtonKeys.size()> pressed{};
  PadArrows arrows;
};
Pads pads;

bool Due(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

void Key(bool down, UINT key) {
  WebQueue(BackendEvent{down ? BackendEvent::Kind::KeyDown : BackendEvent::Kind::KeyUp, 0, 0, key});
}

// How the pads stand now: directions and buttons held on any of them.
void Read(std::array<bool, kPadDirections>& directions,
          std::array<bool, kPadButtonKeys.size()>& buttons) {
  pads.present = 0;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count && i < kMaxPads; ++i) {
    EmscriptenGamepadEvent g{};
    if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
    ++pads.present;
    auto& lean = pads.leaning[static_cast<size_t>(i)];
    if (g.numAxes >= 2) {
      const std::array<double, kPadDirections> toward{-g.axis[0], g.axis[0], -g.axis[1], g.axis[1]};
      for (size_t d = 0; d < kPadDirections; ++d) lean[d] = PadLeans(lean[d], toward[d]);
    }
    for (size_t d = 0; d < kPadDirections; ++d)
      directions[d] =
          directions[d] || lean[d] ||
          (kDirectionButtons[d] < g.numButtons && g.digitalButton[kDirectionButtons[d]]);
    for (size_t b = 0; b < kPadButtonKeys.size(); ++b)
      buttons[b] = buttons[b] || (kKeyButtons[b] < g.numButtons && g.digitalButton[kKeyButtons[b]]);
  }
}

void Press(const std::array<bool, kPadButtonKeys.size()>& buttons) {
  for (size_t b = 0; b < kPadButtonKeys.size(); ++b) {
    if (buttons[b] == pads.pressed[b]) continue;
    pads.pressed[b] = buttons[b];
    PressPadButton(kPadButtonKeys[b], buttons[b], Key);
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
  std::array<bool, kPadDirections> directions{};
  std::array<bool, kPadButtonKeys.size()> buttons{};
  Read(directions, buttons);
  SettleArrows(pads.arrows, directions, now, Key);
  Press(buttons);
  RepeatArrow(pads.arrows, now, Key);
}

int WebPadDueIn(uint32_t now) {
  if (!pads.supported || pads.present == 0) return -1;
  return Due(now, pads.nextRead) ? 0 : static_cast<int>(pads.nextRead - now);
}
