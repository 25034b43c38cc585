/*
 * Claims counted requests without locks, stands in for a windowless wait and trims the heap once.
 */
#include "platform/desktop/desktop_wait.h"

#include <malloc.h>

#include "platform/desktop/desktop_clock.h"

bool DesktopTakeOne(std::atomic<int>& count) {
  int pending = count.load();
  // A failed exchange reloads pending, so of two takers racing for a count of 1, the loser sees 0
  // and gets false.
  while (pending > 0 && !count.compare_exchange_weak(pending, pending - 1)) {
  }
  return pending > 0;
}

bool DesktopWaitWithoutWindow(BackendEvent* event, int timeoutMs) {
  if (timeoutMs < 0) {
    *event = BackendEvent{BackendEvent::Kind::Quit};
    return true;
  }
  DesktopSleep(static_cast<DWORD>(timeoutMs));
  return false;
}

namespace {

bool settled = false;

}  // namespace

void DesktopGiveBackFreeHeap() {
  if (settled) return;
  settled = true;
  // The 0 keeps no spare room at the heap's top.
  malloc_trim(0);
}
