// Choosing the desktop when the window opens. Until then the SDL2
// backend's record answers, with an open that chooses; the backend whose
// window opens is then the one in use (UseBackend), and every call goes to
// it. The SDL2 backend is asked for X11 only: a Wayland session is this
// program's own backend's to show. Each desktop of
// the order is tried in turn, and when none opens one line tells why each
// failed.
#include "platform/choice/desktop_choice.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/desktop/picture_layout.h"
#include "platform/host_text.h"
#include "platform/identity.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wayland/wayland_backend.h"

namespace {

void Add(DesktopOrder& order, Desktop d) {
  for (size_t i = 0; i < order.count; ++i)
    if (order.desktops[i] == d) return;
  order.desktops[order.count++] = d;
}

// The SDL2 backend on X11, whatever SDL_VIDEODRIVER says; the setting is
// put back for the programs this one starts (one too long to keep is left
// in place: SDL's hint names X11 all the same).
bool OpenX11(int width, int height) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const HostText kept = JoinedText(before ? before : "");
  if (kept.tooLong) return SdlBackend().open(width, height);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const bool opened = SdlBackend().open(width, height);
  if (before) {
    setenv("SDL_VIDEODRIVER", TextCStr(kept), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  return opened;
}

// Why the desktop could not be had, null when its window is open.
const char* Attempt(Desktop desktop, int width, int height) {
  if (desktop == Desktop::Wayland) {
    if (!WaylandBackend().open(width, height)) return WaylandOpenFailure();
    UseBackend(&WaylandBackend());
    return nullptr;
  }
  if (!OpenX11(width, height)) return SdlConnectFailure();
  UseBackend(&SdlBackend());
  return nullptr;
}

// A scale setting the window cannot open at is dropped, and the player is
// told so once, before the window opens.
void TellOfADroppedScale() {
  const char* setting = SettingValue(kScaleSetting);
  if (!setting || IsScaleSetting(setting)) return;
  std::fprintf(stderr,
               "%s: %s_%s=%s is dropped: the scale is a whole number from 1 to 8; the window "
               "opens at the largest that fits\n",
               CurrentIdentity().name, CurrentIdentity().settingPrefix, kScaleSetting.data(),
               setting);
}

bool Open(int width, int height) {
  TellOfADroppedScale();
  return OpenFirstDesktop(
      DesktopsToTry(std::getenv("SDL_VIDEODRIVER"), std::getenv("WAYLAND_DISPLAY")), Attempt, width,
      height, stderr);
}

// Made with the program's statics, after the SDL2 backend's record, which
// is constant and so made before any of them.
const Backend choosing = [] {
  Backend b = SdlBackend();
  b.name = "choosing";
  b.open = Open;
  return b;
}();

}  // namespace

DesktopOrder DesktopsToTry(const char* videoDriver, const char* waylandDisplay) {
  DesktopOrder order{{}, 0};
  for (std::string_view rest = videoDriver ? videoDriver : ""; !rest.empty();) {
    const size_t comma = std::min(rest.find(','), rest.size());
    const std::string_view name(rest.data(), comma);
    if (name.size() == 7 && strncasecmp(name.data(), "wayland", 7) == 0)
      Add(order, Desktop::Wayland);
    if (name.size() == 3 && strncasecmp(name.data(), "x11", 3) == 0) Add(order, Desktop::X11);
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  if (order.count > 0) return order;
  if (waylandDisplay && *waylandDisplay) Add(order, Desktop::Wayland);
  Add(order, Desktop::X11);
  return order;
}

bool OpenFirstDesktop(const DesktopOrder& order, DesktopAttempt attempt, int width, int height,
                      std::FILE* err) {
  HostText why;
  for (size_t i = 0; i < order.count; ++i) {
    const Desktop desktop = order.desktops[i];
    const char* failure = attempt(desktop, width, height);
    if (!failure) return true;
    // Where each desktop was looked for, as its setting names it.
    const char* place = desktop == Desktop::Wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    const char* value = std::getenv(place);
    for (const char* part : {i > 0 ? "; " : "", desktop == Desktop::Wayland ? "wayland" : "x11",
                             " (", place, "=", value ? value : "unset", "): ", failure})
      AppendText(why, part);
  }
  std::fprintf(err, "%s: cannot open a window on the desktop: %s\n", CurrentIdentity().name,
               TextCStr(why));
  return false;
}

const Backend& ChoosingBackend() { return choosing; }
