// The SDL2 backend's record: one resizable desktop window on X11 that
// shows the logical screen at an integer scale, nearest neighbour,
// centred; input, focus and close from its events; a touch screen's first
// finger is the stylus, game pads are keys (platform/desktop/desktop_pads.h).
// Each entry is the work of one file (sdl_internal.h names them). Depends
// on SDL2's video and events.
#include "platform/sdl/sdl_backend.h"

#include "platform/desktop/desktop_entries.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr Backend sdlBackend = WithDesktopEntries({
    .name = "sdl",
    .open = SdlOpen,
    .close = SdlClose,
    .setTitle = SdlSetTitle,
    .present = SdlPresent,
    .shownRow = SdlShownRow,
    .waitEvent = SdlWaitEvent,
    .postRaise = SdlPostRaise,
    .raiseWindow = SdlRaise,
    .setIcon = [](int width, int height,
                  std::span<const uint32_t> argb) { SdlSetIcon(sdl.window, width, height, argb); },
    .allowClickThrough = SdlAllowClickThrough,
});

}  // namespace

const Backend& SdlBackend() { return sdlBackend; }
