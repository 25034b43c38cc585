// The web backend's waits. The program's thread is the tab's: a wait that
// blocks on the desktop suspends the program here (web_wait, an ASYNCIFY
// import) and gives the tab back to the browser, which runs its events;
// their handlers queue the backend's events and wake the wait. No wait
// polls: an idle program costs nothing until an event or its next timer,
// and a hidden tab wakes for no timer at all, only when it is shown again
// or an event comes.
#include <emscripten/emscripten.h>

#include "platform/web/web_internal.h"

void WebQueue(const BackendEvent& event) {
  if (web.count < web.events.size()) {
    web.events[(web.first + web.count) % web.events.size()] = event;
    ++web.count;
  }
  web_wake();
}

bool WebTake(BackendEvent* event) {
  if (web.count == 0) return false;
  *event = web.events[web.first];
  web.first = (web.first + 1) % web.events.size();
  --web.count;
  return true;
}

bool WebWaitEvent(BackendEvent* event, int timeoutMs) {
  WebReadPads(WebNow());
  if (WebTake(event)) return true;
  if (timeoutMs == 0) return false;
  const int wait = web.hidden ? -1 : SoonerWait(timeoutMs, WebPadDueIn(WebNow()));
  web_wait(wait);
  WebReadPads(WebNow());
  return WebTake(event);
}

void WebSleep(DWORD milliseconds) { emscripten_sleep(milliseconds); }
