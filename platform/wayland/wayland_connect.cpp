// The connection to the compositor and the globals the backend binds: the
// compositor, wl_shm, xdg_wm_base and the seat, which it cannot do without,
// and the decoration, activation, viewporter and fractional-scale managers
// and the outputs, which it uses where they are offered.
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "fractional-scale-client.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/wayland/wayland_internal.h"
#include "viewporter-client.h"
#include "xdg-activation-client.h"
#include "xdg-decoration-client.h"
#include "xdg-shell-client.h"

namespace {

// wl_surface.set_buffer_scale and enter/leave come with version 3; 4 has
// damage in buffer pixels.
constexpr uint32_t kCompositorVersion = 4;
// Bind never takes more than this, so the name and description events of version 4 do not arrive
// and their handlers may be null.
constexpr uint32_t kOutputVersion = 2;  // scale and done

// Binds the lower of the two versions, since asking for more than is offered is a protocol error
// that ends the connection. A global offered at 6 and wanted at 4 is bound at 4, one offered at 3
// at 3.
template <typename T>
T* Bind(uint32_t name, const wl_interface* interface, uint32_t offered, uint32_t wanted) {
  return static_cast<T*>(
      wl_registry_bind(wls.registry, name, interface, std::min(offered, wanted)));
}

// The serial goes back as it came; a compositor may take a window whose pings stay unanswered for
// hung.
void Ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {.ping = Ping};

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
// An output may list modes it is not using; only the current one is kept.
void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* o = static_cast<WaylandOutput*>(data);
  o->modeWidth = width;
  o->modeHeight = height;
}
void OutputDone(void*, wl_output*) {}
// Held to at least 1, so that WaylandBestOutputScale can use 0 for "no output entered".
void OutputScale(void* data, wl_output*, int32_t factor) {
  static_cast<WaylandOutput*>(data)->scale = std::max(1, factor);
  WaylandScaleChanged();
}
const wl_output_listener kOutputListener = {.geometry = OutputGeometry,
                                            .mode = OutputMode,
                                            .done = OutputDone,
                                            .scale = OutputScale,
                                            .name = nullptr,  // version 4
                                            .description = nullptr};

// Takes the first empty entry; when none is left the output is not bound at all. The listener is
// handed the entry's address, so an entry must stay where it is while its output lives.
void AddOutput(uint32_t name, uint32_t version) {
  for (WaylandOutput& o : wls.outputs) {
    if (o.output) continue;
    o = WaylandOutput{};
    o.name = name;
    o.output = Bind<wl_output>(name, &wl_output_interface, version, kOutputVersion);
    wl_output_add_listener(o.output, &kOutputListener, &o);
    return;
  }
}

// The interface names and what binding each does.
struct GlobalEntry {
  // Compared whole with the name the registry announces, so it must match the protocol's spelling
  // exactly.
  const char* interface;
  void (*bind)(uint32_t name, uint32_t version);
};
// Each interface stands here once, so the order of entries carries no meaning. The count in the
// type must grow with a new entry. The lambdas capture nothing, which lets them be plain function
// pointers.
constexpr std::array<GlobalEntry, 9> kGlobals{{
    {"wl_compositor",
     [](uint32_t n, uint32_t v) {
       // Kept because later requests depend on it: Commit in the buffers' code sends damage in
       // buffer pixels only from version 4, and the cursor sets its buffer scale only from 3.
       wls.compositorVersion = std::min(v, kCompositorVersion);
       wls.compositor = Bind<wl_compositor>(n, &wl_compositor_interface, v, kCompositorVersion);
     }},
    {"wl_shm", [](uint32_t n, uint32_t v) { wls.shm = Bind<wl_shm>(n, &wl_shm_interface, v, 1); }},
    {"xdg_wm_base",
     [](uint32_t n, uint32_t v) {
       // Version 4 tells the bounds of the window before its first configure.
       wls.wmBase = Bind<xdg_wm_base>(n, &xdg_wm_base_interface, v, 4);
       xdg_wm_base_add_listener(wls.wmBase, &kWmBaseListener, nullptr);
     }},
    {"wl_seat", WaylandBindSeat},
    {"wl_output", AddOutput},
    {"zxdg_decoration_manager_v1",
     [](uint32_t n, uint32_t v) {
       wls.decorations =
           Bind<zxdg_decoration_manager_v1>(n, &zxdg_decoration_manager_v1_interface, v, 1);
     }},
    {"xdg_activation_v1",
     [](uint32_t n, uint32_t v) {
       wls.activation = Bind<xdg_activation_v1>(n, &xdg_activation_v1_interface, v, 1);
     }},
    {"wp_viewporter",
     [](uint32_t n, uint32_t v) {
       wls.viewporter = Bind<wp_viewporter>(n, &wp_viewporter_interface, v, 1);
     }},
    {"wp_fractional_scale_manager_v1",
     [](uint32_t n, uint32_t v) {
       wls.fractionalScales =
           Bind<wp_fractional_scale_manager_v1>(n, &wp_fractional_scale_manager_v1_interface, v, 1);
     }},
}};

// Runs for the globals there at the start and again for one that comes later, such as a monitor
// plugged in. An interface missing from the table is passed over.
void Global(void*, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  for (const GlobalEntry& g : kGlobals) {
    if (std::strcmp(g.interface, interface) == 0) {
      // One seat is the player's; a second is left alone.
      if (std::strcmp(interface, "wl_seat") == 0 && wls.seat) return;
      g.bind(name, version);
      return;
    }
  }
}

// Only outputs are followed when they go. The entry is emptied before WaylandScaleChanged, so
// WaylandBestOutputScale no longer counts it and AddOutput can fill it again.
void GlobalRemove(void*, wl_registry*, uint32_t name) {
  for (WaylandOutput& o : wls.outputs) {
    if (o.output && o.name == name) {
      wl_output_destroy(o.output);
      o = WaylandOutput{};
      WaylandScaleChanged();
    }
  }
}

const wl_registry_listener kRegistryListener = {.global = Global, .global_remove = GlobalRemove};

// The optional globals may never have been bound, and libwayland's destroy calls do not take null.
template <typename T>
void Destroy(T* proxy, void (*destroy)(T*)) {
  if (proxy) destroy(proxy);
}

}  // namespace

// Returns null once connected, otherwise the reason as a string literal, which stays valid after
// the disconnect.
const char* WaylandConnect(int timeoutMs) {
  wls.display = wl_display_connect(nullptr);
  if (!wls.display) return "no compositor answers at that name";
  const DWORD start = DesktopNow();
  wls.registry = wl_display_get_registry(wls.display);
  wl_registry_add_listener(wls.registry, &kRegistryListener, nullptr);
  // The globals, then what they tell at once: the outputs' modes and
  // scales, the seat's abilities.
  WaylandWaited waited = WaylandRoundtrip(timeoutMs);
  // The second round trip gets only what the first left of the time: of 1000 ms with 300 used, 700
  // remain. It is needed because objects bound during the first send their own events after it.
  if (waited == WaylandWaited::Done)
    waited = WaylandRoundtrip(std::max(0, timeoutMs - static_cast<int>(DesktopNow() - start)));
  const char* why = waited == WaylandWaited::Done ? nullptr : WaylandWaitFailure(waited);
  // A failed wait keeps its own reason, since the globals may be missing only because of it.
  if (!why && (!wls.compositor || !wls.shm || !wls.wmBase))
    why = "the compositor offers no wl_compositor, wl_shm or xdg_wm_base";
  if (why) WaylandDisconnect();
  return why;
}

// Null only for Done. Broken leaves the switch for the last return, which also gives every path a
// value.
const char* WaylandWaitFailure(WaylandWaited waited) {
  switch (waited) {
    case WaylandWaited::Done:
      return nullptr;
    case WaylandWaited::TimedOut:
      return "the compositor did not answer in time";
    case WaylandWaited::Quit:
      return "a quit signal came";
    case WaylandWaited::Broken:
      break;
  }
  return "the connection to the compositor broke";
}

// Does nothing when no display was opened. The proxies go first and the display last, because they
// belong to its connection.
void WaylandDisconnect() {
  if (!wls.display) return;
  WaylandSeatGone();
  for (const WaylandOutput& o : wls.outputs) Destroy(o.output, wl_output_destroy);
  Destroy(wls.fractionalScales, wp_fractional_scale_manager_v1_destroy);
  Destroy(wls.viewporter, wp_viewporter_destroy);
  Destroy(wls.tokenAsked, xdg_activation_token_v1_destroy);
  Destroy(wls.activation, xdg_activation_v1_destroy);
  Destroy(wls.decorations, zxdg_decoration_manager_v1_destroy);
  Destroy(wls.wmBase, xdg_wm_base_destroy);
  Destroy(wls.shm, wl_shm_destroy);
  Destroy(wls.compositor, wl_compositor_destroy);
  Destroy(wls.registry, wl_registry_destroy);
  wl_display_disconnect(wls.display);
}

// The largest scale among the outputs the window is on: across one at 1 and one at 2 it gives 2,
// so the picture has pixels enough for the denser one. Before the window has entered any, the
// first bound output decides, and with no output it is 1.
int WaylandBestOutputScale() {
  int best = 0;
  for (const WaylandOutput& o : wls.outputs)
    if (o.output && o.entered) best = std::max(best, o.scale);
  if (best > 0) return best;
  const WaylandOutput* first = WaylandFirstOutput();
  return first ? first->scale : 1;
}

// First by place in the table, not by age, since AddOutput refills emptied entries. The pointer
// leads into wls.outputs, so a removal empties what it points at.
const WaylandOutput* WaylandFirstOutput() {
  for (const WaylandOutput& o : wls.outputs)
    if (o.output) return &o;
  return nullptr;
}
