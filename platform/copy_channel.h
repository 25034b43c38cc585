// Inside the layer only: how the window manager reaches the top-level
// windows of other running copies of a program. The window manager knows
// no sockets; the services area hands it its channel when a program asks
// for one copy a session (SetSingleCopyChannel). Without a channel no
// other copy is ever found, which is how tests and tools run.
#pragma once
#include "platform/wintypes.h"

struct CopyChannel {
  // A new top-level window with a class and a title, offered to other copies.
  void (*publish)(LPCWSTR className, LPCWSTR title);
  // A handle standing for another copy's window, or null.
  HWND (*find)(LPCWSTR className, LPCWSTR title);
  // Asks the copy behind a handle of `find` to raise its window; false for
  // any other handle.
  bool (*raise)(HWND window);
  // Lets go of every name this copy holds: a copy that cannot show its
  // window must not stand in the way of the next start.
  void (*withdraw)();
};

void UseCopyChannel(const CopyChannel* channel);  // null: none
