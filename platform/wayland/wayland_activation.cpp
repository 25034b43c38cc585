// Raising the window. Wayland lets a window take the focus only with a
// token from xdg-activation: the launcher's, passed in XDG_ACTIVATION_TOKEN
// to the first start and used once the window is up, or the one a second
// start passes over the copy channel with its raise. A raise without a
// token asks for one of the program's own, tied to its last input. Where
// the compositor offers no xdg-activation, the window stays where it is.
#include <wayland-client.h>

#include <pthread.h>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/desktop_wait.h"
#include "platform/desktop/desktop_wake.h"
#include "platform/wayland/wayland_internal.h"
#include "xdg-activation-client.h"

namespace {

// What the copy channel's listener thread hands the game thread: apart
// from the backend's record, which a close makes new by assignment, as
// an atomic and a mutex cannot be.
struct PassedRaises {
  std::atomic<int> pending{0};
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;  // the listener thread writes the token,
                                                     // the game thread reads it
  char token[256]{};                                 // of the latest raise, empty: none
};
PassedRaises passed;

void Activate(const char* token) {
  if (!wls.activation || !wls.surface || !token || !*token) return;
  xdg_activation_v1_activate(wls.activation, token, wls.surface);
  wl_display_flush(wls.display);
}

void Done(void*, xdg_activation_token_v1* request, const char* token) {
  Activate(token);
  xdg_activation_token_v1_destroy(request);
  if (request == wls.tokenAsked) wls.tokenAsked = nullptr;
}
const xdg_activation_token_v1_listener kTokenListener = {.done = Done};

void AskForToken() {
  if (!wls.activation || !wls.surface || wls.tokenAsked) return;
  xdg_activation_token_v1* asked = xdg_activation_v1_get_activation_token(wls.activation);
  wls.tokenAsked = asked;
  xdg_activation_token_v1_add_listener(asked, &kTokenListener, nullptr);
  if (wls.seat && wls.inputSerial)
    xdg_activation_token_v1_set_serial(asked, wls.inputSerial, wls.seat);
  xdg_activation_token_v1_set_surface(asked, wls.surface);
  xdg_activation_token_v1_commit(asked);
  wl_display_flush(wls.display);
}

}  // namespace

void WaylandPostRaise(const char* token) {
  pthread_mutex_lock(&passed.lock);
  const size_t length = token ? std::strlen(token) : 0;
  if (length < sizeof passed.token) {
    std::memcpy(passed.token, token ? token : "", length);
    passed.token[length] = 0;
  }
  pthread_mutex_unlock(&passed.lock);
  ++passed.pending;
  DesktopWake();
}

bool WaylandTakeRaise() { return DesktopTakeOne(passed.pending); }

void WaylandRaise() {
  char token[sizeof passed.token];
  pthread_mutex_lock(&passed.lock);
  std::memcpy(token, passed.token, sizeof token);
  passed.token[0] = 0;  // a token is good for one activation
  pthread_mutex_unlock(&passed.lock);
  if (token[0]) {
    Activate(token);
  } else {
    AskForToken();
  }
}

// The launcher's token is used once and kept from the programs this one
// starts (the help page's browser), which would otherwise use it again.
void WaylandActivateAtStart() {
  const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
  if (token && *token) Activate(token);
  unsetenv("XDG_ACTIVATION_TOKEN");
}
