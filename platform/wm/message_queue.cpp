// The thread's message queue. GetMessageW takes, in this order: posted
// messages, the quit message, input, paints, timer ticks; paints and ticks
// are made only when nothing else waits. Before it blocks it presents the
// screen, and it blocks until the backend's next event or the next timer.
#include <algorithm>
#include <array>

#include "platform/wm/wm_state.h"

namespace {

// Feeds a thread's message loop from fixed arrays of posted messages and input events, plus a quit
// flag. PumpBackend fills the input array, and TakeMessage asks each source in turn and turns what
// it finds into a MSG. Input becomes a message only when its turn comes, so its target is the
// window under the pointer, or with the focus, at that moment. SendMessageW goes round the queue
// and calls the window procedure directly.
WindowManagerState::Run::Queue& queue = wm.run.queue;

// Needs at least one event in the queue; the rest move down so that the oldest stays at index 0.
void PopInput() {
  std::move(queue.input.begin() + 1, queue.input.begin() + queue.inputCount, queue.input.begin());
  --queue.inputCount;
}

void QueueInput(const BackendEvent& event) {
  if (queue.inputCount == kMaxInput) return;  // a flood of input: the newest is lost
  // The time is that of queueing, so a message taken late still tells when its input came in.
  queue.input[queue.inputCount++] = {event, CurrentBackend().now()};
}

void HandleBackendEvent(const BackendEvent& event) {
  switch (event.kind) {
    case BackendEvent::Kind::None:
      break;
    case BackendEvent::Kind::Expose:
      ExposeScreen();
      break;
    case BackendEvent::Kind::Quit:
      PostQuitMessage(0);
      break;
    default:
      QueueInput(event);
  }
}

// Takes every event the backend has ready, without waiting.
void PumpBackend() {
  const Backend& backend = CurrentBackend();
  BackendEvent event;
  // The bound on the count returns control to the caller even when the backend has a new event
  // ready each time.
  for (int n = 0; n < kMaxInput && backend.waitEvent(&event, 0); ++n) HandleBackendEvent(event);
}

UINT MouseMessage(BackendEvent::Kind kind) {
  switch (kind) {
    case BackendEvent::Kind::MouseDown:
      return WM_LBUTTONDOWN;
    case BackendEvent::Kind::MouseUp:
      return WM_LBUTTONUP;
    default:
      return WM_MOUSEMOVE;
  }
}

bool IsSideEvent(BackendEvent::Kind kind) {
  return kind == BackendEvent::Kind::FocusGained || kind == BackendEvent::Kind::FocusLost ||
         kind == BackendEvent::Kind::Raise;
}

// Input events that make no message: handled when their turn comes.
void HandleSideEvent(const BackendEvent& e) {
  switch (e.kind) {
    case BackendEvent::Kind::FocusGained:
    case BackendEvent::Kind::FocusLost:
      DesktopFocusChanged(e.kind == BackendEvent::Kind::FocusGained);
      break;
    case BackendEvent::Kind::Raise:
      CurrentBackend().raiseWindow();
      break;
    default:
      break;
  }
}

// The message an input event makes, or false when it goes nowhere.
bool InputMessage(const InputEvent& in, MSG* msg) {
  const BackendEvent& e = in.event;
  *msg = MSG{nullptr, WM_NULL, 0, 0, in.time, queue.pointer};
  switch (e.kind) {
    case BackendEvent::Kind::MouseDown:
    case BackendEvent::Kind::MouseUp:
    case BackendEvent::Kind::MouseMove: {
      // The pointer is noted even when no window is hit, since later messages of other kinds carry
      // it too.
      queue.pointer = {e.x, e.y};
      msg->pt = queue.pointer;
      HWND target = WindowFromScreenPoint(queue.pointer);
      if (!target) return false;  // nothing there, or a window under a modal dialog
      // Mouse messages carry client coordinates: a click at (50, 70) on a window whose origin is
      // (40, 60) gives (10, 10).
      const POINT o = ScreenOrigin(target);
      *msg = MSG{target,  MouseMessage(e.kind),
                 0,       MAKELPARAM(static_cast<WORD>(e.x - o.x), static_cast<WORD>(e.y - o.y)),
                 in.time, queue.pointer};
      return true;
    }
    case BackendEvent::Kind::KeyDown:
    case BackendEvent::Kind::KeyUp:
      msg->hwnd = KeyTarget();
      msg->message = e.kind == BackendEvent::Kind::KeyDown ? WM_KEYDOWN : WM_KEYUP;
      msg->wParam = e.key;
      // A press carries a repeat count of 1; a release also sets bits 30 and 31, which mark the
      // key as down before and now let go.
      msg->lParam = e.kind == BackendEvent::Kind::KeyDown ? 1 : static_cast<LPARAM>(0xC0000001u);
      return msg->hwnd != nullptr;
    case BackendEvent::Kind::Close:
      msg->hwnd = MainTopLevel();
      msg->message = WM_CLOSE;
      return msg->hwnd != nullptr;
    default:
      return false;
  }
}

bool TakePosted(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  for (int i = 0; i < queue.postedCount; ++i) {
    if (!PassesFilter(queue.posted[i], window, filterMin, filterMax)) continue;
    *msg = queue.posted[i];
    if (remove) {
      std::move(queue.posted.begin() + i + 1, queue.posted.begin() + queue.postedCount,
                queue.posted.begin() + i);
      --queue.postedCount;
    }
    return true;
  }
  return false;
}

bool TakeInput(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  while (queue.inputCount > 0) {
    // A copy, because PopInput overwrites the slot before the event is handled.
    const InputEvent front = queue.input[0];
    const bool side = IsSideEvent(front.event.kind);
    if (side || !InputMessage(front, msg)) {
      PopInput();  // before the handlers run: they may read the queue themselves
      if (side) HandleSideEvent(front.event);
      continue;
    }
    // Input keeps its order: a front event that the filter refuses stays and holds back those
    // behind it.
    if (!PassesFilter(*msg, window, filterMin, filterMax)) return false;
    if (remove) {
      PopInput();
      // Key state follows removed messages only, so peeking at a key does not change what
      // GetKeyState answers.
      NoteKeyMessage(*msg);
    }
    return true;
  }
  return false;
}

// Takes no remove flag, as nothing is stored: the message is made again on each call until the
// window's invalid area is emptied, as BeginPaint does.
bool TakePaint(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  HWND target = NextWindowToPaint(window);
  if (!target) return false;
  *msg = MSG{target, WM_PAINT, 0, 0, 0, queue.pointer};
  StampMessage(msg);
  return PassesFilter(*msg, window, filterMin, filterMax);
}

bool TakeTimer(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  // Checked before a timer is looked for, so a filter that leaves out WM_TIMER does not use up a
  // tick.
  if (!(filterMin == 0 && filterMax == 0) && (WM_TIMER < filterMin || WM_TIMER > filterMax))
    return false;
  if (!TakeDueTimer(msg, window, remove)) return false;
  msg->pt = queue.pointer;
  return true;
}

bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  if (TakePosted(msg, window, filterMin, filterMax, remove)) return true;
  // The quit message passes whatever the window and number filters are, but waits until no posted
  // message matches them.
  if (queue.quitPosted) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, 0, queue.pointer};
    StampMessage(msg);
    if (remove) queue.quitPosted = false;
    return true;
  }
  return TakeInput(msg, window, filterMin, filterMax, remove) ||
         TakePaint(msg, window, filterMin, filterMax) ||
         TakeTimer(msg, window, filterMin, filterMax, remove);
}

}  // namespace

bool PassesFilter(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
  if (window && msg.hwnd != window) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

void StampMessage(MSG* msg) {
  msg->time = CurrentBackend().now();
  msg->pt = queue.pointer;
}

BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return FALSE;
  const Backend& backend = CurrentBackend();
  for (;;) {
    PumpBackend();
    if (TakeMessage(msg, window, filterMin, filterMax, true)) return msg->message != WM_QUIT;
    // Reached only when no message is left to take, so a burst of messages is drawn first and
    // shown once.
    PresentScreen();
    BackendEvent event;
    // An event or a timeout both lead back to the top, where the queue and the timers are looked
    // at again.
    if (backend.waitEvent(&event, MillisecondsToNextTimer())) HandleBackendEvent(event);
  }
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  PumpBackend();
  // Unlike GetMessageW, answers TRUE for WM_QUIT as well, so the caller must look at the message
  // itself.
  return TakeMessage(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// The help key asks the active window for help, as the device's help
// button did; nothing else is translated (the game reads no characters).
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_F1) return FALSE;
  HWND active = GetActiveWindow();
  return active ? PostMessageW(active, WM_HELP, 0, 0) : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback carries it in lParam; the callback then runs instead of the window
  // procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    const auto callback = reinterpret_cast<TIMERPROC>(msg->lParam);
    callback(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), msg->time);
    return 0;
  }
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed: such a message can be taken from the queue, but dispatching it
  // reaches no procedure.
  if (window && !WindowRecord(window)) return FALSE;
  if (queue.postedCount == kMaxPosted) return FALSE;
  MSG& m = queue.posted[queue.postedCount++];
  m = MSG{window, message, wParam, lParam, 0, queue.pointer};
  StampMessage(&m);
  return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = WindowRecord(window);
  if (!w || !w->procedure) return 0;
  return w->procedure(window, message, wParam, lParam);
}

// A flag and not a queue entry: a second call before it is taken only replaces the exit code.
void PostQuitMessage(int exitCode) {
  queue.quitPosted = true;
  queue.quitCode = exitCode;
}

void DropPostedMessagesOf(HWND window) {
  // Keeps the order of the messages that stay. Queued input needs no such sweep, as it names no
  // window yet.
  auto end = std::remove_if(queue.posted.begin(), queue.posted.begin() + queue.postedCount,
                            [window](const MSG& m) { return m.hwnd == window; });
  queue.postedCount = static_cast<int>(end - queue.posted.begin());
}
