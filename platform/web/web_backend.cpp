// The web backend: the program in a browser tab. The screen is a canvas
// shown at a whole scale in device pixels, input comes from the tab's
// events, sound from Web Audio, files from the tab's storage, and the
// clock is the page's. The blocking waits of the device (messages, modal
// loops, Sleep) suspend the program and hand the tab back to the browser
// until an event or the time comes (ASYNCIFY). Depends on emscripten's
// HTML5 API and the page's side, web_library.js.
#include <emscripten/emscripten.h>

#include <span>
#include <string_view>

#include "platform/identity.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_internal.h"

WebState web;

namespace {

bool Open(int width, int height) {
  web.width = width;
  web.height = height;
  web.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFFFFu);
  web.shown.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (!web_canvas_open(width, height)) return false;
  web_set_title(CurrentIdentity().title);
  WebPlaceCanvas();
  WebStartInput();
  return true;
}

void Close() { WebStopSound(); }

void SetTitle(const char* title) { web_set_title(title ? title : ""); }

DWORD Random() { return web_random(); }

// The one program the layer starts is the browser on a page of the
// program's own (the help): the page's files lie in the file system as
// they lie beside the page on the server, so a path is a link from the page.
bool StartProcess(std::span<const char* const> argv) {
  if (argv.size() != 2 || std::string_view(argv[0]) != "xdg-open" || argv[1][0] != '/')
    return false;
  return web_open_page(argv[1] + 1) != 0;
}

void PostRaise(const char*) { WebQueue(BackendEvent{BackendEvent::Kind::Raise}); }

void RaiseWindow() {}  // a page cannot bring its own tab to the front

void SetIcon(int, int, std::span<const uint32_t>) {}  // the page's icons are its manifest's

const Backend kWeb{
    .name = "web",
    .open = Open,
    .close = Close,
    .setTitle = SetTitle,
    .present = WebPresent,
    .shownRow = WebShownRow,
    .waitEvent = WebWaitEvent,
    .now = WebNow,
    .sleep = WebSleep,
    .random = Random,
    .playSound = WebPlaySound,
    .stopSound = WebStopSound,
    .startProcess = StartProcess,
    .postRaise = PostRaise,
    .raiseWindow = RaiseWindow,
    .setIcon = SetIcon,
    .allowClickThrough = nullptr,  // no click brings a tab to the front
};

}  // namespace

const Backend& WebBackend() { return kWeb; }

DWORD WebNow() { return static_cast<DWORD>(static_cast<uint64_t>(emscripten_get_now())); }

void WebProgramEnded() { web_program_ended(); }
