"""Figures of the page in headless Chromium: what a visitor downloads
(gzip -9), the time from the start of the load to the first whole picture,
the CPU of the tab idle with the pulse running and with the tab hidden, and
the tab's memory. Prints a table for docs/bench_web.md.

    bench_web.py PAGE_FOLDER HOST_BUILD [SECONDS]   (build/web build/release 10)

The tab is hidden by the page's own visibility state (document.hidden and
a visibilitychange event), since headless Chromium shows every tab: the
program's waits are measured, not the browser's throttling of hidden tabs."""

import gzip
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from browser import Browser, PageServer  # noqa: E402
from web_test import KEY, StateFiles  # noqa: E402
import web_test  # noqa: E402

PAGE, HOST = (os.path.abspath(a) for a in sys.argv[1:3])
SECONDS = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
TICK = os.sysconf("SC_CLK_TCK")

# The moment the first whole picture stands: the menu bar's top line is the
# last of it drawn. Polled at every frame from the start of the document.
WATCH = """
(function watch() {
  var c = document.getElementById('screen');
  if (c && c.width === 240) {
    var p = c.getContext('2d').getImageData(1, 268, 1, 1).data;
    if (p[3] === 255 && p[0] === 0) { window.firstPicture = performance.now(); return; }
  }
  requestAnimationFrame(watch);
})();
"""


def transfer():
    rows, raw, packed = [], 0, 0
    for folder, _, names in os.walk(PAGE):
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            size = len(gzip.compress(data, 9))
            raw += len(data)
            packed += size
            rows.append((os.path.relpath(path, PAGE), len(data), size))
    return rows, raw, packed


def cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def open_at_first_picture(b, server, stored):
    """The page on a stored game, from the moment of its first picture."""
    b.goto(server.url + "help/vededuda.htm")  # the page's origin, not the game
    b.wait_for("document.readyState === 'complete'")
    b.evaluate("localStorage.setItem(%r, %r)" % (KEY, stored))
    b.page("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
    b.goto(server.url)
    b.wait_for("window.firstPicture !== undefined")


def main():
    web_test.HOST = HOST
    server = PageServer(PAGE)
    state = StateFiles()
    stored = state.write()  # a game in progress, the colour set: the focus pulses
    firsts = []
    for _ in range(5):
        b = Browser(480, 588)
        try:
            open_at_first_picture(b, server, stored)
            firsts.append(b.evaluate("window.firstPicture"))
        finally:
            b.close()

    b = Browser(480, 588)
    try:
        open_at_first_picture(b, server, stored)
        time.sleep(2)
        renderer = b.renderers()[0]
        def measure():
            start = {pid: cpu(pid) for pid in b.processes()}
            time.sleep(SECONDS)
            return cpu(renderer) - start[renderer], sum(cpu(p) - start[p] for p in start)

        pulse = measure()
        b.evaluate("Object.defineProperty(document, 'hidden', {get: function () { return true; }});"
                   "Object.defineProperty(document, 'visibilityState', {get: function () { return 'hidden'; }});"
                   "document.dispatchEvent(new Event('visibilitychange')); 1")
        hidden = measure()
        memory = (rss_kb(renderer), b.evaluate("HEAPU8.length") // 1024,
                  b.evaluate("performance.memory ? performance.memory.usedJSHeapSize : 0") // 1024)
    finally:
        b.close()
        server.close()
        state.home.cleanup()

    rows, raw, packed = transfer()
    print("| file | bytes | gzip -9 |")
    print("|---|---|---|")
    for name, size, size_packed in rows:
        print("| %s | %d | %d |" % (name, size, size_packed))
    print("| all | %d | %d |" % (raw, packed))
    print()
    print("| figure | page |")
    print("|---|---|")
    print("| load to first picture (ms, median of 5) | %.0f (%.0f - %.0f) |"
          % (statistics.median(firsts), min(firsts), max(firsts)))
    for what, (tab, together) in (("pulse", pulse), ("hidden", hidden)):
        print("| CPU idle, %s: renderer, %% of a core over %g s | %.2f %% |"
              % (what, SECONDS, 100 * tab / SECONDS))
        print("| CPU idle, %s: every process of the browser | %.2f %% |" % (what, 100 * together / SECONDS))
    print("| renderer resident (MB) | %.1f |" % (memory[0] / 1024))
    print("| the program's memory (wasm, MB) | %.1f |" % (memory[1] / 1024))
    print("| JavaScript heap in use (MB) | %.1f |" % (memory[2] / 1024))


if __name__ == "__main__":
    main()
