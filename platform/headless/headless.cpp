// The headless backend: a pixel buffer for a screen, a virtual clock,
// scripted input and logs of what would have been heard, started or raised.
// Its limits: one screen, no real time at all; a checkpoint's callback runs
// while the program waits or sleeps, never in the middle of its drawing.
#include "platform/headless/headless.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "platform/backend.h"
#include "platform/copy_channel.h"
#include "platform/headless/png.h"
#include "platform/identity.h"
#include "platform/wm/window_manager.h"

namespace {

constexpr DWORD kDefaultIdleLimit = 1000;
// Room set aside at the start, so that a run of ordinary length logs and
// queues without allocating: tests count the allocations of the program.
constexpr size_t kReadyRoom = 64;
constexpr size_t kSoundRoom = 1024;
constexpr size_t kPresentedRoom = 32;  // more than the window manager ever hands over

// Events due now, oldest first: taken from `next`, and the room is used
// again once all are taken.
struct ReadyEvents {
  std::vector<BackendEvent> events;
  size_t next = 0;
  bool Empty() const { return next == events.size(); }
  void Add(const BackendEvent& event) { events.push_back(event); }
  BackendEvent Take() {
    const BackendEvent event = events[next++];
    if (Empty()) {
      events.clear();
      next = 0;
    }
    return event;
  }
};

struct HeadlessState {
  DWORD now = 0;                  // virtual milliseconds
  std::deque<ScriptStep> script;  // by time, earliest first
  ReadyEvents ready;              // steps taken apart into events, due now
  DWORD lastStepTime = 0;
  DWORD idleLimit = kDefaultIdleLimit;
  std::function<void()> onRunEnd;
  bool runEndCalled = false;
  DWORD nextRandom = 1;
  std::vector<uint32_t> screen;
  int width = 0;
  int height = 0;
  int presents = 0;
  std::vector<RECT> lastPresented;
  std::string title;
  std::vector<SoundLogEntry> sounds;
  std::vector<std::vector<std::string>> processes;
  bool processResult = true;
  int raises = 0;
};

HeadlessState state;
std::atomic<int> pendingRaises{0};  // postRaise may come from another thread
Surface presentedSurface;

// Every presented frame as a PNG file in the folder that
// <prefix>_HEADLESS_FRAMES (platform/identity.h) names, when it is set at the start:
// frame-<n>-<virtual ms>ms.png, numbered through the life of the process
// so that the runs of one process do not overwrite each other's.
struct FrameDump {
  std::string folder;  // empty: no dump
  int next = 0;
};
FrameDump frames;

void DumpFrame() {
  if (frames.folder.empty() || state.screen.empty()) return;
  char name[48];
  std::snprintf(name, sizeof name, "/frame-%06d-%ums.png", frames.next++,
                static_cast<unsigned>(state.now));
  WritePngFile(frames.folder + name, state.width, state.height, state.width, state.screen);
}

uint32_t Fnv1a(const uint8_t* bytes, size_t count) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

// Whether `t` has come on the virtual clock.
bool HasCome(DWORD t) { return static_cast<int32_t>(t - state.now) <= 0; }

void Expand(const ScriptStep& step) {
  using W = ScriptStep::What;
  using K = BackendEvent::Kind;
  auto add = [](K kind, int x, int y, UINT key) { state.ready.Add(BackendEvent{kind, x, y, key}); };
  switch (step.what) {
    case W::Tap:
      add(K::MouseDown, step.x, step.y, 0);
      add(K::MouseUp, step.x, step.y, 0);
      break;
    case W::Down:
      add(K::MouseDown, step.x, step.y, 0);
      break;
    case W::Up:
      add(K::MouseUp, step.x, step.y, 0);
      break;
    case W::Move:
      add(K::MouseMove, step.x, step.y, 0);
      break;
    case W::Key:
      add(K::KeyDown, 0, 0, step.key);
      add(K::KeyUp, 0, 0, step.key);
      break;
    case W::KeyDown:
      add(K::KeyDown, 0, 0, step.key);
      break;
    case W::KeyUp:
      add(K::KeyUp, 0, 0, step.key);
      break;
    case W::Close:
      add(K::Close, 0, 0, 0);
      break;
    case W::FocusGained:
      add(K::FocusGained, 0, 0, 0);
      break;
    case W::FocusLost:
      add(K::FocusLost, 0, 0, 0);
      break;
    case W::Raise:
      add(K::Raise, 0, 0, 0);
      break;
    case W::Expose:
      add(K::Expose, 0, 0, 0);
      break;
    case W::End:
      add(K::Quit, 0, 0, 0);
      break;
    case W::Checkpoint:
      if (step.check) step.check();
      break;
  }
}

// Takes apart every step whose time has come.
void TakeDueSteps() {
  while (!state.script.empty() && HasCome(state.script.front().time)) {
    const ScriptStep step = std::move(state.script.front());
    state.script.pop_front();
    Expand(step);
  }
}

bool TakeReady(BackendEvent* event) {
  if (pendingRaises > 0) {
    --pendingRaises;
    *event = BackendEvent{BackendEvent::Kind::Raise};
    return true;
  }
  TakeDueSteps();
  if (state.ready.Empty()) return false;
  *event = state.ready.Take();
  return true;
}

// The script is done and nothing is due in time: the run ends.
bool EndRun(BackendEvent* event) {
  if (state.onRunEnd && !state.runEndCalled) {
    state.runEndCalled = true;
    state.onRunEnd();
    return false;
  }
  *event = BackendEvent{BackendEvent::Kind::Quit};
  return true;
}

bool Open(int width, int height) {
  state.width = width;
  state.height = height;
  state.screen.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  presentedSurface = Surface{width, height, width, state.screen.data(), {}};
  return true;
}

void Present(const ScreenRows& screen, std::span<const RECT> dirty) {
  ++state.presents;
  state.lastPresented.assign(dirty.begin(), dirty.end());
  if (state.screen.empty()) return;
  for (const RECT& r : dirty) {
    const LONG left = std::max<LONG>(r.left, 0);
    const LONG right = std::min<LONG>(r.right, std::min(screen.width, state.width));
    const LONG bottom = std::min<LONG>(r.bottom, std::min(screen.height, state.height));
    if (right <= left) continue;
    for (LONG y = std::max<LONG>(r.top, 0); y < bottom; ++y)
      std::copy_n(screen.row(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right)),
                  static_cast<size_t>(right - left),
                  state.screen.data() + static_cast<size_t>(y) * static_cast<size_t>(state.width) +
                      static_cast<size_t>(left));
  }
  DumpFrame();
}

// The screen's own pixels hold the picture as presented.
bool ShownRow(int y, int left, int right, uint32_t* out) {
  if (state.screen.empty() || y < 0 || y >= state.height || left < 0 || right > state.width)
    return false;
  std::copy_n(state.screen.data() + static_cast<size_t>(y) * static_cast<size_t>(state.width) +
                  static_cast<size_t>(left),
              static_cast<size_t>(right - left), out);
  return true;
}

bool WaitEvent(BackendEvent* event, int timeoutMs) {
  if (TakeReady(event)) return true;
  if (timeoutMs == 0) return false;
  const DWORD wake = state.now + static_cast<DWORD>(timeoutMs < 0 ? 0 : timeoutMs);
  if (state.script.empty()) {
    const DWORD limit = state.lastStepTime + state.idleLimit;
    if (timeoutMs < 0 || static_cast<int32_t>(wake - limit) > 0) return EndRun(event);
    state.now = wake;
    return false;
  }
  const DWORD next = state.script.front().time;
  if (timeoutMs > 0 && static_cast<int32_t>(wake - next) < 0) {
    state.now = wake;
    return false;
  }
  // A checkpoint may have changed the timers: the caller looks again.
  state.now = next;
  return TakeReady(event);
}

// A pause runs the checkpoints that fall within it, at their times; input
// that comes meanwhile waits for the next look at the queue.
void SleepFor(DWORD milliseconds) {
  const DWORD end = state.now + milliseconds;
  while (!state.script.empty() && static_cast<int32_t>(state.script.front().time - end) <= 0) {
    if (state.script.front().what != ScriptStep::What::Checkpoint) break;
    if (!HasCome(state.script.front().time)) state.now = state.script.front().time;
    const ScriptStep step = std::move(state.script.front());
    state.script.pop_front();
    Expand(step);
  }
  state.now = end;
}

// A numbered resource has no name to copy: it is logged as "".
void CopySoundName(LPCWSTR name, std::span<char16_t> out) {
  const std::u16string_view given = name && !IS_INTRESOURCE(name) ? name : u"";
  const size_t length = std::min(given.size(), out.size() - 1);
  std::copy_n(given.begin(), length, out.begin());
  out[length] = u'\0';
}

void PlaySound(const SoundData& sound) {
  SoundLogEntry& entry = state.sounds.emplace_back();
  entry = {state.now,
           sound.rate,
           sound.bytes,
           sound.bitsPerSample,
           sound.channels,
           Fnv1a(sound.samples, std::min<size_t>(sound.bytes, 64)),
           {}};
  CopySoundName(sound.name, entry.name);
}

bool StartProcess(std::span<const char* const> argv) {
  std::vector<std::string> args;
  for (const char* a : argv)
    if (a) args.emplace_back(a);
  state.processes.push_back(std::move(args));
  return state.processResult;
}

const Backend headlessBackend = {
    .name = "headless",
    .open = Open,
    .close = [] {},
    .setTitle = [](const char* title) { state.title = title ? title : ""; },
    .present = Present,
    .shownRow = ShownRow,
    .waitEvent = WaitEvent,
    .now = [] { return state.now; },
    .sleep = SleepFor,
    .random = [] { return state.nextRandom++; },
    .playSound = PlaySound,
    .stopSound = [] {},
    .startProcess = StartProcess,
    .postRaise = [](const char*) { ++pendingRaises; },
    .raiseWindow = [] { ++state.raises; },
    .setIcon = nullptr,
    .allowClickThrough = nullptr,
};

}  // namespace

void StartHeadless() {
  UseBackend(&headlessBackend);
  ResetWindowManager();
  state = HeadlessState{};
  state.ready.events.reserve(kReadyRoom);
  state.sounds.reserve(kSoundRoom);
  state.lastPresented.reserve(kPresentedRoom);
  pendingRaises = 0;
  presentedSurface = Surface{};
  UseCopyChannel(nullptr);
  SetDisplayColorResolution(24);
  const char* folder = SettingValue("HEADLESS_FRAMES");
  frames.folder = folder ? folder : "";
  std::error_code ignored;
  if (!frames.folder.empty()) std::filesystem::create_directories(frames.folder, ignored);
}

void HeadlessScript(std::initializer_list<ScriptStep> steps) {
  HeadlessScript(std::span<const ScriptStep>(steps.begin(), steps.size()));
}

void HeadlessScript(std::span<const ScriptStep> steps) {
  for (const ScriptStep& step : steps) {
    auto at = std::upper_bound(
        state.script.begin(), state.script.end(), step.time,
        [](DWORD t, const ScriptStep& s) { return static_cast<int32_t>(t - s.time) < 0; });
    state.script.insert(at, step);
    if (static_cast<int32_t>(step.time - state.lastStepTime) > 0) state.lastStepTime = step.time;
  }
  state.runEndCalled = false;
}

DWORD HeadlessNow() { return state.now; }
void HeadlessSetIdleLimit(DWORD milliseconds) { state.idleLimit = milliseconds; }
void HeadlessOnRunEnd(std::function<void()> callback) {
  state.onRunEnd = std::move(callback);
  state.runEndCalled = false;
}
void HeadlessSetColorResolution(int bits) { SetDisplayColorResolution(bits); }
void HeadlessSetRandom(DWORD seed) { state.nextRandom = seed; }

const Surface& HeadlessScreen() {
  PresentScreen();
  return presentedSurface;
}

uint32_t HeadlessPixel(int x, int y) {
  const Surface& s = HeadlessScreen();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.stride) + static_cast<size_t>(x)];
}

int HeadlessPresentCount() { return state.presents; }
const std::vector<RECT>& HeadlessLastPresented() { return state.lastPresented; }
const std::string& HeadlessTitle() { return state.title; }

bool HeadlessWritePng(const std::string& path) {
  const Surface& s = HeadlessScreen();
  return WritePngFile(path, s.width, s.height, s.stride, state.screen);
}

const std::vector<SoundLogEntry>& HeadlessSoundLog() { return state.sounds; }
const std::vector<std::vector<std::string>>& HeadlessProcessLog() { return state.processes; }
void HeadlessSetProcessResult(bool started) { state.processResult = started; }
int HeadlessRaiseCount() { return state.raises; }
