// The scripted test device.
#include "tests/platform_ui/script.h"
#include <deque>
#include <fstream>
#include <vector>
#include "platform/backend.h"
#include "platform/window.h"
#include "platform/wm/window_manager.h"

namespace script {
namespace {

struct Step {
  DWORD at;
  BackendEvent event;            // Kind::None for a checkpoint
  std::function<void()> check;
};

std::deque<Step> steps;
DWORD clock = 0;
DWORD scriptTime = 0;  // when the next appended step happens

void Append(BackendEvent event, std::function<void()> check = {}) {
  scriptTime += kStep;
  steps.push_back({scriptTime, event, std::move(check)});
}

// Takes the steps that are due; true with an event to hand over.
bool TakeDue(BackendEvent* event) {
  while (!steps.empty() && steps.front().at <= clock) {
    Step step = std::move(steps.front());
    steps.pop_front();
    if (step.check) {
      step.check();
      continue;
    }
    *event = step.event;
    return true;
  }
  return false;
}

bool WaitEvent(BackendEvent* event, int timeoutMs) {
  if (TakeDue(event)) return true;
  if (steps.empty()) {
    if (timeoutMs < 0) {
      *event = BackendEvent{BackendEvent::Kind::Quit};
      return true;
    }
    clock += static_cast<DWORD>(timeoutMs);
    return false;
  }
  const DWORD next = steps.front().at;
  if (timeoutMs >= 0 && clock + static_cast<DWORD>(timeoutMs) < next) {
    clock += static_cast<DWORD>(timeoutMs);
    return false;
  }
  clock = next;
  return TakeDue(event) || WaitEvent(event, timeoutMs < 0 ? -1 : 0);
}

const Backend kScriptBackend = {
    .name = "script",
    .open = [](int, int) { return true; },
    .close = [] {},
    .setTitle = [](const char*) {},
    .present = [](const Surface&, std::span<const RECT>) {},
    .waitEvent = WaitEvent,
    .now = [] { return clock; },
    .sleep = [](DWORD ms) { clock += ms; },
    .random = [] { return DWORD{12345}; },
    .playSound = [](const SoundData&) {},
    .stopSound = [] {},
    .startProcess = [](std::span<const char* const>) { return false; },
    .postRaise = [] {},
    .raiseWindow = [] {},
};

BackendEvent Mouse(BackendEvent::Kind kind, int x, int y) {
  BackendEvent e{kind};
  e.x = x;
  e.y = y;
  return e;
}

BackendEvent KeyEvent(BackendEvent::Kind kind, UINT key) {
  BackendEvent e{kind};
  e.key = key;
  return e;
}

// A PNG of stored (uncompressed) deflate blocks: enough for a screenshot.
uint32_t Crc(const std::vector<uint8_t>& bytes, size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc(out, start));
}

}  // namespace

void Reset() {
  UseBackend(&kScriptBackend);
  steps.clear();
  clock = 0;
  scriptTime = 0;
  ResetWindowManager();
}

void Tap(int x, int y) {
  Append(Mouse(BackendEvent::Kind::MouseDown, x, y));
  Append(Mouse(BackendEvent::Kind::MouseUp, x, y));
}

void Key(UINT key) {
  Append(KeyEvent(BackendEvent::Kind::KeyDown, key));
  Append(KeyEvent(BackendEvent::Kind::KeyUp, key));
}

void Wait(DWORD milliseconds) { scriptTime += milliseconds; }

void Then(std::function<void()> check) { Append({}, std::move(check)); }

// The tap is made when the step is reached, so it goes where the window is then.
void TapWhere(std::function<POINT()> point) {
  Then([point] {
    const POINT p = point();
    steps.push_front({clock + 1, Mouse(BackendEvent::Kind::MouseUp, p.x, p.y), {}});
    steps.push_front({clock, Mouse(BackendEvent::Kind::MouseDown, p.x, p.y), {}});
  });
}

void TapWindow(std::function<HWND()> window) {
  TapWhere([window] {
    RECT r{};
    GetWindowRect(window(), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  });
}

DWORD Now() { return clock; }
int StepsLeft() { return static_cast<int>(steps.size()); }

COLORREF ScreenPixel(int x, int y) {
  const Surface& screen = ScreenSurface();
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return 0xFFFFFFFF;
  return ColorFromPixel(screen.pixels[y * screen.stride + x]);
}

bool SaveScreen(const std::string& path) {
  const Surface& screen = ScreenSurface();
  std::vector<uint8_t> raw;
  for (int y = 0; y < screen.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < screen.width; ++x) {
      const uint32_t p = screen.pixels[y * screen.stride + x];
      raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    }
  }
  std::vector<uint8_t> z{0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(screen.width));
  Put32(header, static_cast<uint32_t>(screen.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

}  // namespace script
