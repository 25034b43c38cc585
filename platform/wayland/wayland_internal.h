// Inside the native Wayland backend: its one state record and the parts
// that share it. Sizes: "surface" units are the compositor's logical
// pixels, "buffer" pixels the device's; scale120 is device pixels per
// surface unit times 120 (the fractional-scale protocol's unit).
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/backend.h"
#include "platform/touch.h"

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_shm_pool;
struct wl_buffer;
struct wl_seat;
struct wl_keyboard;
struct wl_pointer;
struct wl_touch;
struct wl_output;
struct wl_surface;
struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;
struct xdg_activation_v1;
struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct libdecor;
struct libdecor_frame;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

constexpr int kWholeScale = 120;

struct WaylandOutput {
  wl_output* output = nullptr;
  uint32_t name = 0;  // the registry's
  int scale = 1;
  int modeWidth = 0;  // device pixels
  int modeHeight = 0;
  bool entered = false;  // the surface is on it
};

struct WaylandBuffer {
  wl_buffer* buffer = nullptr;
  uint8_t* pixels = nullptr;
  bool busy = false;  // the compositor has it
  // What was shown after this buffer was last drawn: it must be brought
  // up to date before it is drawn on again (buffer pixels, empty: none).
  RECT stale{0, 0, 0, 0};
};

struct WaylandState {
  // The connection and the globals it offers.
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  uint32_t compositorVersion = 0;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* wmBase = nullptr;
  zxdg_decoration_manager_v1* decorations = nullptr;
  xdg_activation_v1* activation = nullptr;
  wp_viewporter* viewporter = nullptr;
  wp_fractional_scale_manager_v1* fractionalScales = nullptr;
  std::array<WaylandOutput, 8> outputs{};

  // The window.
  wl_surface* surface = nullptr;
  xdg_surface* xdgSurface = nullptr;  // ours, or null under libdecor
  xdg_toplevel* toplevel = nullptr;
  zxdg_toplevel_decoration_v1* decoration = nullptr;
  libdecor* decor = nullptr;  // the frame when the compositor draws none
  libdecor_frame* frame = nullptr;
  wp_viewport* viewport = nullptr;
  wp_fractional_scale_v1* fractional = nullptr;
  int width = 0;  // the logical screen
  int height = 0;
  int surfaceWidth = 0;  // the window, once configured
  int surfaceHeight = 0;
  int fractionalScale = 0;  // the compositor's preferred scale120; 0: none told
  int appliedScale = 0;     // scale120 of the buffers, 0 before the first
  int startScale = 1;       // device pixels a logical pixel at the start
  bool configured = false;
  bool activated = false;

  // The buffers: one pool, two buffers of the window's size in device pixels.
  wl_shm_pool* pool = nullptr;
  uint8_t* poolPixels = nullptr;
  size_t poolBytes = 0;
  int poolFd = -1;
  int bufferWidth = 0;
  int bufferHeight = 0;
  std::array<WaylandBuffer, 2> buffers{};
  int shown = -1;     // the buffer last committed
  bool whole = true;  // the next present draws all of the window

  // Input.
  wl_keyboard* keyboard = nullptr;
  wl_pointer* pointer = nullptr;
  wl_touch* touch = nullptr;
  xkb_context* xkb = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* keyState = nullptr;
  uint32_t inputSerial = 0;  // the last press, for an activation token
  int pointerX = 0;          // buffer pixels
  int pointerY = 0;
  bool pointerInside = false;
  Stylus stylus;   // the first finger down (platform/touch.h)
  int touchX = 0;  // buffer pixels, where the stylus finger last was
  int touchY = 0;
  // Key repeat, as the compositor asks for it.
  int repeatRate = 25;  // per second, 0: none
  int repeatDelay = 600;
  uint32_t repeatKey = 0;  // evdev code of the key repeating, 0: none
  UINT repeatVk = 0;
  uint32_t repeatDue = 0;               // ms of the monotonic clock
  std::array<bool, 2> modifiersDown{};  // Ctrl, Shift as last told to the program
};

extern WaylandState wls;

// wayland_dispatch.cpp: every wait on the compositor, in poll() beside the
// wake of the quit signals and other threads. ReadOnce reads what comes
// within timeoutMs (-1: for ever) and dispatches it, false when the
// connection broke; a wake ends it early. DispatchUntil reads until `done`
// holds, the time runs out or a quit signal is waiting; Roundtrip until
// the compositor has answered everything asked so far.
enum class WaylandWaited { Done, TimedOut, Quit, Broken };
bool WaylandReadOnce(int timeoutMs);
WaylandWaited WaylandDispatchUntil(bool (*done)(), int timeoutMs);
WaylandWaited WaylandRoundtrip(int timeoutMs);

// wayland_connect.cpp: the connection and its globals, within timeoutMs.
// Connect is quiet: it gives why it failed (null: connected), and the
// caller tries the next desktop. WaitFailure says why a wait that was not
// Done failed.
const char* WaylandConnect(int timeoutMs);
const char* WaylandWaitFailure(WaylandWaited waited);
void WaylandDisconnect();
void WaylandBindSeat(uint32_t name, uint32_t version);  // wayland_input.cpp
void WaylandSeatGone();
int WaylandBestOutputScale();  // of the outputs the surface is on, else the first
const WaylandOutput* WaylandFirstOutput();

// wayland_frame.cpp: the toplevel and its frame, server-side through
// xdg-decoration or drawn by libdecor.
bool WaylandOpenFrame(const char* title, const char* appId);
void WaylandCloseFrame();
void WaylandFrameTitle(const char* title);
void WaylandFrameMinSize(int width, int height);  // surface units

// wayland_window.cpp: the window, and what the compositor says of it.
// Opens the window, connected first, and waits up to timeoutMs for its
// first configure; why it failed, null when it is open.
const char* WaylandOpenWindow(int width, int height, int timeoutMs);
void WaylandCloseWindow();
void WaylandSetTitle(const char* utf8Title);
void WaylandConfigured(int width, int height, bool activated);  // 0 x 0: ours to choose
void WaylandClosed();
void WaylandScaleChanged();  // an output's scale, the outputs entered, or the preferred scale
int WaylandScale120();
// The window's start size in surface units, the screen at the start scale.
void WaylandStartSize(int* width, int* height);
// The size the window keeps when the compositor leaves it to the program:
// the one it has, or the start size before the first.
void WaylandKeptSize(int* width, int* height);

// wayland_buffers.cpp: the buffers in device pixels, presenting with damage.
bool WaylandSizeBuffers(int width, int height);  // false when no memory could be had
void WaylandFreeBuffers();
void WaylandPresent(const ScreenRows& screen, std::span<const RECT> dirty);
void WaylandPresentWhite();  // the first frame, before the program draws
// What the buffer committed last shows of row y (Backend::shownRow).
bool WaylandShownRow(int y, int left, int right, uint32_t* out);

// wayland_cursor.cpp: the arrow over the window, set at each enter.
void WaylandShowArrow(uint32_t serial);
void WaylandForgetArrow();

// wayland_keys.cpp: the program's key code for an xkb key symbol, 0: none.
UINT WaylandVirtualKey(uint32_t keysym);

// wayland_wait.cpp: the program's events, the wait, the wake.
void WaylandQueue(const BackendEvent& event);
bool WaylandWaitEvent(BackendEvent* event, int timeoutMs);
void WaylandStartWaiting();  // the wake and the signals, once the window is open
void WaylandForgetEvents();

// wayland_activation.cpp: raising through xdg-activation.
void WaylandPostRaise(const char* token);  // any thread
bool WaylandTakeRaise();                   // the game thread: a raise is waiting
void WaylandRaise();                       // the game thread, for the Raise event
void WaylandActivateAtStart();             // with the launcher's token, if any
void WaylandForgetActivation();
