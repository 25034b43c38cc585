// Game pads through SDL's game controller API and its mapping database:
// each control is a second way into the key of the table below, so menus
// and dialogs answer it as they answer that key. The direction pad and the
// left stick past its dead zone are the arrows, and the last one pressed
// repeats while held, as a held key does. Pads may come and go while the
// program runs, and are heard only while the window has the focus (SDL's
// X11 driver hears them only then; with no SDL window, on Wayland, SDL
// hears them always, so the rule is kept here).
//
// SDL is not asked for pads until one may be there: the folder where input
// nodes appear is watched (quiet but for a plug), and SDL's joystick and
// game controller code is started when a node that may be a pad is in it
// (pad_nodes.h), at the start or later. Before that nothing of it, nor the
// udev and D-Bus libraries it loads, is in memory.
//
// What wakes the sleep for them: that folder, and our own descriptor of
// each pad's node, which the kernel makes readable when the pad has
// something. A node is watched only while the window has the focus, so a
// pad that is played elsewhere wakes nothing. A pad with no node we can
// read (a virtual one) is read once at every wake, whatever woke the
// sleep; whoever moves a virtual pad wakes it. Depends on SDL2's game
// controller API.
#include "platform/desktop/desktop_pads.h"

#include <SDL.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/desktop/pad_nodes.h"
#include "platform/pad_keys.h"

namespace {

// udev finishes with a new node a moment after it appears, and only then
// does SDL take the pad: the folder is looked at again for a while.
constexpr uint32_t kLookAgainMs = 250;
constexpr uint32_t kLookForMs = 3000;

enum class Direction { Left, Right, Up, Down };
constexpr size_t kDirections = kPadDirections;

// SDL's buttons for the directions and the keys, in the order of the
// tables of platform/pad_keys.h.
constexpr std::array<SDL_GameControllerButton, kDirections> kDirectionButtons{
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN};

constexpr std::array<SDL_GameControllerButton, kPadButtonKeys.size()> kKeyButtons{
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK};

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  int node = -1;                            // our own descriptor of its device node
  std::array<bool, kDirections> pressed{};  // on its direction pad
  std::array<bool, kDirections> leaning{};  // its left stick
};

constexpr size_t kMaxPads = kMaxPadDescriptors - 1;
constexpr size_t kMaxKeys = 16;

struct Pads {
  bool started = false;    // the folder is watched
  bool subsystem = false;  // SDL's game controllers are up
  bool focused = false;
  int folder = -1;       // inotify on the folder of nodes
  bool woke = false;     // a watched descriptor woke the sleep
  bool slept = false;    // the thread slept since the pads were last read
  bool readNow = false;  // SDL's pads were just started: their first events wait
  uint32_t lookUntil = 0;
  uint32_t nextLook = 0;
  std::array<Pad, kMaxPads> pads{};
  PadArrows arrows;
  std::array<BackendEvent, kMaxKeys> keys{};  // made, not yet taken
  size_t keyCount = 0;
};

Pads pads;
const char* nodeFolder = "/dev/input";

bool Due(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

void QueueKey(bool down, UINT key) {
  if (pads.keyCount == kMaxKeys) return;  // a flood: the newest is lost, as in the queue
  pads.keys[pads.keyCount++] =
      BackendEvent{down ? BackendEvent::Kind::KeyDown : BackendEvent::Kind::KeyUp, 0, 0, key};
}

// A direction is held while any pad holds it on its pad or its stick.
void Settle(uint32_t now) {
  std::array<bool, kDirections> held{};
  for (size_t d = 0; d < kDirections; ++d)
    held[d] = std::any_of(pads.pads.begin(), pads.pads.end(), [d](const Pad& pad) {
      return pad.controller && (pad.pressed[d] || pad.leaning[d]);
    });
  SettleArrows(pads.arrows, held, now, QueueKey);
}

Pad* PadOf(SDL_JoystickID id) {
  for (Pad& pad : pads.pads)
    if (pad.controller && pad.id == id) return &pad;
  return nullptr;
}

void Attach(int deviceIndex) {
  if (PadOf(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // already open
  auto free = std::find_if(pads.pads.begin(), pads.pads.end(),
                           [](const Pad& pad) { return !pad.controller; });
  if (free == pads.pads.end()) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const char* path = SDL_GameControllerPath(controller);
  *free = Pad{controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)),
              path ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1};
}

void Detach(Pad& pad, uint32_t now) {
  SDL_GameControllerClose(pad.controller);
  if (pad.node >= 0) close(pad.node);
  pad = Pad{};
  Settle(now);
}

void Lean(Pad& pad, Direction less, Direction more, int value) {
  const auto lean = [value](bool was, int sign) { return PadLeans(was, sign * value / 32768.0); };
  pad.leaning[static_cast<size_t>(less)] = lean(pad.leaning[static_cast<size_t>(less)], -1);
  pad.leaning[static_cast<size_t>(more)] = lean(pad.leaning[static_cast<size_t>(more)], 1);
}

void Axis(const SDL_ControllerAxisEvent& e, uint32_t now) {
  Pad* pad = PadOf(e.which);
  if (!pad || !pads.focused) return;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) Lean(*pad, Direction::Left, Direction::Right, e.value);
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) Lean(*pad, Direction::Up, Direction::Down, e.value);
  Settle(now);
}

void Button(const SDL_ControllerButtonEvent& e, uint32_t now) {
  Pad* pad = PadOf(e.which);
  if (!pad || !pads.focused) return;
  const bool down = e.state == SDL_PRESSED;
  for (size_t d = 0; d < kDirections; ++d)
    if (kDirectionButtons[d] == e.button) pad->pressed[d] = down;
  Settle(now);
  for (size_t b = 0; b < kKeyButtons.size(); ++b)
    if (kKeyButtons[b] == e.button) PressPadButton(kPadButtonKeys[b], down, QueueKey);
}

// Reads a descriptor empty; false when its device is gone.
bool Drain(int fd) {
  // Whole evdev records, and any one hidraw report.
  alignas(input_event) std::array<char, sizeof(input_event) * 16> buffer;
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got > 0) continue;
    return got < 0 && errno == EAGAIN;
  }
}

void DrainNodes() {
  for (Pad& pad : pads.pads) {
    if (!pad.controller || pad.node < 0 || Drain(pad.node)) continue;
    // Gone before SDL has said so: no longer watched, so that its hang-up
    // cannot wake the sleep over and over.
    close(pad.node);
    pad.node = -1;
  }
}

bool Looking(uint32_t now) { return pads.lookUntil != 0 && !Due(now, pads.lookUntil); }

void LookForAWhile(uint32_t now, uint32_t first) {
  pads.lookUntil = now + kLookForMs;
  pads.nextLook = now + first;
}

// SDL's pads, started the first time a node may be one, and kept. The pads
// attached before it come as events, as later ones do: SDL is read at once.
void StartSubsystem() {
  if (pads.subsystem) return;
  pads.subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  pads.readNow = pads.subsystem;
}

// Whether a node named in the folder's events may be a pad, looked at
// only while SDL's pads are not yet up.
bool NamesAPad(const char* events, ssize_t size) {
  const int folder = open(nodeFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool pad = false;
  for (ssize_t at = 0; !pad && at < size;) {
    const auto* e = reinterpret_cast<const inotify_event*>(events + at);
    pad = e->len > 0 && (e->mask & (IN_CREATE | IN_ATTRIB)) && NodeMayBeAPad(folder, e->name);
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  close(folder);
  return pad;
}

void DrainFolder(uint32_t now) {
  if (pads.folder < 0) return;
  alignas(inotify_event) std::array<char, 4096> buffer;
  bool changed = false;
  for (ssize_t got; (got = read(pads.folder, buffer.data(), buffer.size())) > 0;) {
    changed = true;
    if (!pads.subsystem && NamesAPad(buffer.data(), got)) StartSubsystem();
  }
  if (changed) LookForAWhile(now, kLookAgainMs);
}

}  // namespace

void UsePadFolder(const char* folder) { nodeFolder = folder; }

const char* PadFolder() { return nodeFolder; }

void PadsStart() {
  if (pads.started) return;
  pads.started = true;
  pads.folder = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (pads.folder >= 0 &&
      inotify_add_watch(pads.folder, nodeFolder, IN_CREATE | IN_DELETE | IN_ATTRIB) < 0) {
    close(pads.folder);
    pads.folder = -1;
  }
  // Watched first, then looked at, so that no node can come between.
  const int folder = open(nodeFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    if (FolderMayHoldAPad(folder)) StartSubsystem();
    close(folder);
  }
}

void PadsStop() {
  if (!pads.started) return;
  for (Pad& pad : pads.pads) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.node >= 0) close(pad.node);
  }
  if (pads.folder >= 0) close(pads.folder);
  if (pads.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pads = Pads{};
}

void PadsFocus(bool focused) {
  pads.focused = focused;
  if (!focused) {
    // The window manager lets every key go with the focus; the pads' own
    // releases go unheard until it comes back.
    for (Pad& pad : pads.pads) pad.pressed = pad.leaning = {};
    pads.arrows = {};
    pads.keyCount = 0;
  }
}

size_t PadsWatch(std::span<pollfd> fds) {
  size_t count = 0;
  const auto watch = [&](int fd) {
    if (fd >= 0 && count < fds.size()) fds[count++] = {fd, POLLIN, 0};
  };
  watch(pads.folder);
  for (const Pad& pad : pads.pads)
    if (pads.focused && pad.controller) watch(pad.node);
  return count;
}

void PadsAfterSleep(std::span<const pollfd> watched) {
  pads.slept = true;
  pads.woke = pads.woke || std::any_of(watched.begin(), watched.end(),
                                       [](const pollfd& fd) { return fd.revents != 0; });
}

void PadsUpdate(uint32_t now) {
  const bool woke = std::exchange(pads.woke, false);
  const bool slept = std::exchange(pads.slept, false);
  if (woke) DrainFolder(now);
  if (!pads.subsystem) return;
  const bool look = std::exchange(pads.readNow, false) || (Looking(now) && Due(now, pads.nextLook));
  // A pad with no node is read once a wake, whatever woke the sleep.
  const bool unwatched =
      slept && std::any_of(pads.pads.begin(), pads.pads.end(),
                           [](const Pad& pad) { return pad.controller && pad.node < 0; });
  if (!woke && !look && !unwatched) return;
  if (woke) DrainNodes();
  if (look) pads.nextLook = now + kLookAgainMs;
  SDL_GameControllerUpdate();
  // Nothing else of the program reads SDL's queue on Wayland, and on X11
  // the pads' events are as well taken here as later.
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
    PadsEvent(e, now);
}

bool PadsEvent(const SDL_Event& e, uint32_t now) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Attach(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Pad* pad = PadOf(e.cdevice.which)) Detach(*pad, now);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(e.cbutton, now);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(e.caxis, now);
      return true;
    default:
      return e.type >= SDL_JOYAXISMOTION && e.type <= SDL_CONTROLLERSENSORUPDATE;
  }
}

bool PadsTakeKey(BackendEvent* out, uint32_t now) {
  if (pads.keyCount == 0) RepeatArrow(pads.arrows, now, QueueKey);
  if (pads.keyCount == 0) return false;
  *out = pads.keys[0];
  std::move(pads.keys.begin() + 1, pads.keys.begin() + pads.keyCount, pads.keys.begin());
  --pads.keyCount;
  return true;
}

int PadsDueIn(uint32_t now) {
  const auto until = [now](uint32_t at) { return Due(now, at) ? 0 : static_cast<int>(at - now); };
  if (pads.readNow) return 0;
  int due = -1;
  if (pads.arrows.repeating >= 0) due = until(pads.arrows.nextRepeat);
  if (pads.subsystem && Looking(now)) {
    const int look = until(pads.nextLook);
    due = due < 0 ? look : std::min(due, look);
  }
  return due;
}

int PadsOpen() {
  return static_cast<int>(std::count_if(pads.pads.begin(), pads.pads.end(),
                                        [](const Pad& pad) { return pad.controller; }));
}

bool PadsStarted() { return pads.subsystem; }

bool PadsFocused() { return pads.focused; }
