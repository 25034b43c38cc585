// Window timers. A timer ticks when its period has passed and the queue
// holds nothing else; a tick that comes late is not made up for, so a
// long pause gives one tick, never a burst of them.
#include <array>

#include "platform/wm/wm_state.h"

namespace {

WindowManagerState::Run::Timers& timers = wm.run.timers;

// Milliseconds from now until t, negative when t has passed; the clock may wrap.
int32_t Until(DWORD t, DWORD now) { return static_cast<int32_t>(t - now); }

Timer* Find(HWND window, UINT id) {
  for (Timer& t : timers.list)
    if (t.inUse && t.window == window && t.id == id) return &t;
  return nullptr;
}

}  // namespace

UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback) {
  if (window && !WindowRecord(window)) return 0;
  if (!window) id = ++timers.threadTimers;
  Timer* t = Find(window, id);
  if (!t) {
    for (Timer& free : timers.list)
      if (!free.inUse) {
        t = &free;
        break;
      }
  }
  if (!t) return 0;
  *t = Timer{true, window, id, milliseconds, CurrentBackend().now() + milliseconds, callback};
  return window ? id : t->id;
}

BOOL KillTimer(HWND window, UINT id) {
  Timer* t = Find(window, id);
  if (!t) return FALSE;
  t->inUse = false;
  return TRUE;
}

void KillTimersOf(HWND window) {
  for (Timer& t : timers.list)
    if (t.window == window) t.inUse = false;
}

bool TakeDueTimer(MSG* msg, HWND filter, bool remove) {
  const DWORD now = CurrentBackend().now();
  Timer* next = nullptr;
  for (Timer& t : timers.list) {
    if (!t.inUse || Until(t.due, now) > 0 || (filter && t.window != filter)) continue;
    if (!next || Until(t.due, next->due) < 0) next = &t;
  }
  if (!next) return false;
  *msg = MSG{next->window, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->callback), now, {}};
  if (remove) next->due = now + next->period;
  return true;
}

int MillisecondsToNextTimer() {
  const DWORD now = CurrentBackend().now();
  int best = -1;
  for (const Timer& t : timers.list) {
    if (!t.inUse) continue;
    const int32_t wait = Until(t.due, now);
    const int ms = wait < 0 ? 0 : wait;
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}
