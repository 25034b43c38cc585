// Stands in for a launcher on a Wayland desktop: maps a small white window,
// and once the compositor gives it the keyboard asks for an activation
// token with the serial of that focus, prints the token on a line of its
// own and keeps the window until it is ended.
//
//   activation_token [APP_ID]   (WAYLAND_DISPLAY names the compositor;
//                               APP_ID names the window, activation_token
//                               unless given)
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>

#include "xdg-activation-client.h"
#include "xdg-shell-client.h"

namespace {

constexpr int kSide = 64;

// State shared by the listener callbacks, which get no user data. The five globals stay null until
// the registry announces them, and main checks them before creating the window.
struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* wmBase = nullptr;
  xdg_activation_v1* activation = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool asked = false;
} client;

// wl_registry_bind returns an untyped pointer, so T has to be the type that belongs to the
// interface passed in.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t version) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, version));
}

// Called once for each global the compositor announces. Everything is bound at version 1, and
// objects made from these globals inherit that version, so events added in later versions are not
// sent.
void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    client.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, 1);
  else if (std::strcmp(interface, wl_shm_interface.name) == 0)
    client.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, 1);
  else if (std::strcmp(interface, wl_seat_interface.name) == 0)
    client.seat = Bind<wl_seat>(registry, name, &wl_seat_interface, 1);
  else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
    client.wmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, 1);
  else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
    client.activation = Bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, 1);
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {.global = Global, .global_remove = GlobalRemove};

// The reply must carry the ping's own serial; a client that does not answer may be treated as
// hung.
void Ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {.ping = Ping};

// A white buffer of kSide x kSide pixels, or null.
wl_buffer* WhiteBuffer() {
  // Four bytes a pixel: 64 * 4 = 256 bytes a row, and 256 * 64 = 16384 in all.
  constexpr int kStride = kSide * 4;
  constexpr int kBytes = kStride * kSide;
  const int fd = memfd_create("activation_token", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, kBytes) != 0) return nullptr;
  void* pixels = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  // Setting every byte to 0xff makes each colour channel full, hence white; the X byte is ignored.
  std::memset(pixels, 0xff, kBytes);
  // The pixels live in the memfd, not in this mapping, so they remain for the compositor.
  munmap(pixels, kBytes);
  wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, kBytes);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kSide, kSide, kStride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
  // pool request was made, so both can go here.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// A buffer may be attached only after the first configure has been acknowledged, so drawing starts
// here and the first commit with a buffer maps the window. Later configures reuse the same buffer.
void SurfaceConfigure(void*, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  if (!client.buffer) client.buffer = WhiteBuffer();
  wl_surface_attach(client.surface, client.buffer, 0, 0);
  wl_surface_damage(client.surface, 0, 0, kSide, kSide);
  wl_surface_commit(client.surface);
}
const xdg_surface_listener kSurfaceListener = {.configure = SurfaceConfigure};

// The suggested size is ignored, so the window stays kSide square.
void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
// A close request is ignored too, which keeps the window up until the process is ended.
void ToplevelClose(void*, xdg_toplevel*) {}
// The null handlers belong to later versions of the protocol than the one bound.
const xdg_toplevel_listener kToplevelListener = {.configure = ToplevelConfigure,
                                                 .close = ToplevelClose,
                                                 .configure_bounds = nullptr,
                                                 .wm_capabilities = nullptr};

void TokenDone(void*, xdg_activation_token_v1* token, const char* text) {
  std::printf("%s\n", text);
  // Output to a pipe is buffered and the process does not exit after printing, so without the
  // flush a reader could wait forever.
  std::fflush(stdout);
  xdg_activation_token_v1_destroy(token);
}
const xdg_activation_token_v1_listener kTokenListener = {.done = TokenDone};

// The token is asked for once, with the serial of the first keyboard focus.
void KeyboardEnter(void*, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array*) {
  // Setting the flag before the request makes a later return of the focus print no second token.
  if (client.asked || surface != client.surface) return;
  client.asked = true;
  xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(client.activation);
  xdg_activation_token_v1_add_listener(token, &kTokenListener, nullptr);
  xdg_activation_token_v1_set_serial(token, serial, client.seat);
  xdg_activation_token_v1_set_surface(token, client.surface);
  // The serial and surface must be set before the commit, which completes the request; the answer
  // arrives in TokenDone.
  xdg_activation_token_v1_commit(token);
}
// The descriptor belongs to the receiver, so it is closed even though the keymap goes unused.
void Keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }
void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void Key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
const wl_keyboard_listener kKeyboardListener = {.keymap = Keymap,
                                                .enter = KeyboardEnter,
                                                .leave = KeyboardLeave,
                                                .key = Key,
                                                .modifiers = Modifiers,
                                                .repeat_info = nullptr};  // version 4

}  // namespace

int main(int argc, char** argv) {
  const char* appId = argc > 1 ? argv[1] : "activation_token";
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "activation_token: no Wayland compositor\n");
    return 1;
  }
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, nullptr);
  // Waits until the compositor has handled the registry request, so all globals present at the
  // start have passed through Global.
  wl_display_roundtrip(display);
  if (!client.compositor || !client.shm || !client.seat || !client.wmBase || !client.activation) {
    std::fprintf(stderr, "activation_token: the compositor offers no xdg-activation\n");
    return 1;
  }
  xdg_wm_base_add_listener(client.wmBase, &kWmBaseListener, nullptr);
  // The listener is in place before the window is mapped, so the first focus cannot be missed.
  wl_keyboard_add_listener(wl_seat_get_keyboard(client.seat), &kKeyboardListener, nullptr);
  client.surface = wl_compositor_create_surface(client.compositor);
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(client.wmBase, client.surface);
  xdg_surface_add_listener(surface, &kSurfaceListener, nullptr);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, nullptr);
  xdg_toplevel_set_title(toplevel, appId);
  xdg_toplevel_set_app_id(toplevel, appId);
  // This commit has no buffer on purpose: it prompts the first configure, and SurfaceConfigure
  // then draws.
  wl_surface_commit(client.surface);
  // Each call sends pending requests, blocks for events and runs the callbacks; it returns -1 once
  // the connection fails, which ends the program.
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
