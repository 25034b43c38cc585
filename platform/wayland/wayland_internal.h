// Inside the native Wayland backend: its one state record and the parts
// that share it. Sizes: "surface" units are the compositor's logical
// pixels, "buffer" pixels the device's; scale120 is device pixels per
// surface unit times 120 (the fractional-scale protocol's unit).
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/backend.h"
#include "platform/desktop/desktop_title.h"
#include "platform/desktop/picture_layout.h"
#include "platform/touch.h"
#include "platform/wayland/wayland_frame_areas.h"
#include "platform/wayland/wayland_sizes.h"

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
struct xdg_activation_token_v1;
struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct wl_cursor_theme;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct wl_keyboard_listener;
struct wl_pointer_listener;
struct wl_touch_listener;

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

// The toplevel's configure as it comes, the frame's title and the pointer
// over the frame (wayland_frame.cpp).
struct WaylandFrame {
  // The compositor's size and states, kept until xdg_surface.configure
  // says the set is complete.
  int pendingWidth = 0;
  int pendingHeight = 0;
  ToplevelStates pendingStates{};
  uint32_t enterSerial = 0;                    // the pointer's last enter
  FrameArea pointerArea = FrameArea::Picture;  // under the pointer
  const char* cursorShown = nullptr;           // since the last enter
  bool leftHeld = false;                       // the left button went down on the frame
  bool closeHeld = false;                      // ... on the close button
  uint32_t lastTitlePress = 0;                 // ms of the pointer's clock; 0: none to pair with
};

// A cursor image as shown: its buffer in a file of its own.
struct WaylandCursorImage {
  const char* name = nullptr;  // the frame's, compared by address
  int scale = 0;
  wl_buffer* buffer = nullptr;  // null: no image could be had
  int hotX = 0;                 // surface units
  int hotY = 0;
  int bufferScale = 1;
  void* pixels = nullptr;  // the file's mapping, null: the fallback theme's buffer
  size_t bytes = 0;
};

// The pointer's images over the window (wayland_cursor.cpp).
struct WaylandCursors {
  std::array<WaylandCursorImage, 9> loaded{};  // one a cursor name the frame asks for
  wl_surface* surface = nullptr;
  wl_cursor_theme* fallback = nullptr;  // libwayland-cursor's whole theme, only when needed
  int fallbackScale = 0;
  // The room a cursor file's pixels are read into: a mapping of a new
  // file, kept here until the buffer is made from it.
  int roomFd = -1;
  void* roomPixels = nullptr;
  size_t roomBytes = 0;
};

// The program's events as the compositor's turn into them, in a ring
// whose oldest goes when it is full (wayland_wait.cpp).
struct WaylandEvents {
  std::array<BackendEvent, 64> ring{};
  size_t head = 0;  // the next to take
  size_t held = 0;
};

// The logical screen as the buffers given up for new ones showed it, read
// row by row into the new ones (wayland_buffers.cpp).
struct WaylandCarried {
  const uint8_t* pixels = nullptr;  // the old buffer shown last; null: none
  int pitch = 0;                    // its bytes a row
  PictureLayout picture{1, 0, 0, 0, 0};
  std::array<uint32_t, 1024> row{};  // the row handed out last
};

// The backend's one record, but for what the copy channel's listener
// thread shares (wayland_activation.cpp). A close, and an open that fails,
// give back what its handles own and then make it new in one statement
// (wayland_backend.cpp).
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
  xdg_surface* xdgSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  zxdg_toplevel_decoration_v1* decoration = nullptr;
  wp_viewport* viewport = nullptr;
  wp_fractional_scale_v1* fractional = nullptr;
  int width = 0;  // the logical screen
  int height = 0;
  int surfaceWidth = 0;  // the window with its frame, once configured
  int surfaceHeight = 0;
  int floatingWidth = 0;  // the window's last size neither maximised, tiled nor fullscreen; 0: none
  int floatingHeight = 0;
  int boundsWidth = 0;  // the compositor's bounds for the window; 0: none told
  int boundsHeight = 0;
  int fractionalScale = 0;  // the compositor's preferred scale120; 0: none told
  int appliedScale = 0;     // scale120 of the buffers, 0 before the first
  int startScale = 1;       // device pixels a logical pixel at the start
  bool configured = false;
  ToplevelStates states{};           // as the last configure told them
  bool ownFrame = true;              // the program draws the frame: the compositor does not
  FrameLook look = FrameLook::Bare;  // of the frame in the buffers
  bool committed = false;  // the surface was committed since the last configure was acknowledged
  bool closeLit = false;   // the pointer is over the frame's close button

  // The buffers: one pool, one buffer of the window's size in device
  // pixels, and a second made when the compositor still holds the first.
  wl_shm_pool* pool = nullptr;
  uint8_t* poolPixels = nullptr;
  size_t poolBytes = 0;
  int poolFd = -1;
  int bufferWidth = 0;
  int bufferHeight = 0;
  std::array<WaylandBuffer, 2> buffers{};
  int shown = -1;                        // the buffer last committed
  PictureLayout picture{1, 0, 0, 0, 0};  // where the picture lies in the buffers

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
  Stylus stylus{};  // the first finger down (platform/touch.h)
  int touchX = 0;   // buffer pixels, where the stylus finger last was
  int touchY = 0;
  // Key repeat, as the compositor asks for it.
  int repeatRate = 25;  // per second, 0: none
  int repeatDelay = 600;
  uint32_t repeatKey = 0;  // evdev code of the key repeating, 0: none
  UINT repeatVk = 0;
  uint32_t repeatDue = 0;               // ms of the monotonic clock
  std::array<bool, 2> modifiersDown{};  // Ctrl, Shift as last told to the program

  WaylandFrame frame{};
  WaylandCursors cursors{};
  WaylandEvents events{};
  WaylandCarried carried{};
  xdg_activation_token_v1* tokenAsked = nullptr;  // a token of the program's own, until it comes
  bool synced = false;  // the sync request of the roundtrip under way was answered

  // What the record keeps when it is made new.
  DesktopTitle title{};           // the program's own once it names one
  const char* failure = nullptr;  // why the last open failed; null: it opened, or none was tried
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
// Done failed. Disconnect, like the other closes, gives back what the
// record's handles own and leaves the handles as they were: the record is
// made new after them, once (wayland_backend.cpp).
const char* WaylandConnect(int timeoutMs);
const char* WaylandWaitFailure(WaylandWaited waited);
void WaylandDisconnect();
void WaylandBindSeat(uint32_t name, uint32_t version);  // wayland_input.cpp
void WaylandSeatGone();
// The seat's listeners (wayland_input.cpp), which tests drive with the
// compositor's events as well.
extern const wl_keyboard_listener kWaylandKeyboard;
extern const wl_pointer_listener kWaylandPointer;
extern const wl_touch_listener kWaylandTouch;
int WaylandBestOutputScale();  // of the outputs the surface is on, else the first
const WaylandOutput* WaylandFirstOutput();

// wayland_frame.cpp: the toplevel and its frame, server-side through
// xdg-decoration or the program's own, and the pointer over that frame.
bool WaylandOpenFrame(const char* appId);
void WaylandCloseFrame();
void WaylandFrameTitle();  // wls.title changed: the toplevel and the frame show it
void WaylandFrameMinSize(int width, int height);  // surface units, the frame included
const char* WaylandFrameTitleText();              // the program's title, else its identity's
// The pointer came in or moved (wls.pointerX, Y): the cursor for the frame's
// part under it, and the close button lit.
void WaylandPointerEntered(uint32_t serial);
void WaylandPointerMoved();
void WaylandPointerLeft();
// A button over the frame moves, resizes, closes, maximises or opens the
// window menu; true when the frame took it (a press on the frame and its release).
bool WaylandFrameButton(uint32_t serial, uint32_t timeMs, uint32_t button, bool down);

// wayland_frame_draw.cpp: the frame of wls.look drawn into a buffer of
// width x height, lit as the window's focus and the pointer say, its title
// (when titled) in the layer's own text.
void WaylandDrawFrame(uint8_t* pixels, int width, int height, bool titled);

// wayland_window.cpp: the window, and what the compositor says of it.
// Opens the window, connected first, and waits up to timeoutMs for its
// first configure; why it failed, null when it is open.
const char* WaylandOpenWindow(int width, int height, int timeoutMs);
void WaylandCloseWindow();
void WaylandSetTitle(const char* utf8Title);
// A complete configure, acknowledged: 0 x 0 leaves the size to the program.
void WaylandConfigured(int width, int height, const ToplevelStates& states);
void WaylandClosed();
void WaylandScaleChanged();  // an output's scale, the outputs entered, or the preferred scale
int WaylandScale120();
// The window's start size in surface units, the screen at the start scale
// with its frame.
void WaylandStartSize(int* width, int* height);
// The size the window takes when the compositor leaves it to the program:
// the last it had floating (as one brought back from maximised), or the
// start size before the first.
void WaylandKeptSize(int* width, int* height);

// wayland_buffers.cpp: the buffers in device pixels, presenting with damage.
// New buffers show at once what the old ones showed (white at the first),
// in the new frame; false when no memory could be had.
bool WaylandSizeBuffers(int width, int height);
void WaylandFreeBuffers();
void WaylandPresent(const ScreenRows& screen, std::span<const RECT> dirty);
void WaylandRedrawFrame();  // the frame alone, committed
// What the buffer committed last shows of row y (Backend::shownRow).
bool WaylandShownRow(int y, int left, int right, uint32_t* out);

// wayland_cursor.cpp: the pointer's image over the window, by the cursor
// theme's name ("left_ptr", "top_side", ...), with the serial of the last enter.
void WaylandShowCursor(uint32_t serial, const char* name);
void WaylandFreeCursors();  // the images, their surface and the fallback theme given back

// wayland_keys.cpp: the program's key code for an xkb key symbol, 0: none.
UINT WaylandVirtualKey(uint32_t keysym);

// wayland_wait.cpp: the program's events, the wait, the wake.
void WaylandQueue(const BackendEvent& event);
bool WaylandWaitEvent(BackendEvent* event, int timeoutMs);
void WaylandStartWaiting();  // the wake and the signals, once the window is open

// wayland_activation.cpp: raising through xdg-activation.
void WaylandPostRaise(const char* token);  // any thread
bool WaylandTakeRaise();                   // the game thread: a raise is waiting
void WaylandRaise();                       // the game thread, for the Raise event
void WaylandActivateAtStart();             // with the launcher's token, if any
