// Which keys are down, as of the key messages taken from the queue so far:
// a handler of one key asks it about the modifiers held with it. Losing
// the desktop focus lets every key go, since their releases go elsewhere.
#include "platform/wm/wm_state.h"

void NoteKeyMessage(const MSG& msg) {
  if ((msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) || msg.wParam > 0xFF) return;
  wm.run.focus.keysDown[msg.wParam] = msg.message == WM_KEYDOWN;
}

void ForgetKeys() { wm.run.focus.keysDown.reset(); }

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 0xFF) return 0;
  return wm.run.focus.keysDown[static_cast<size_t>(virtualKey)] ? static_cast<SHORT>(0x8000) : 0;
}
