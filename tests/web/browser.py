"""Headless Chromium driven through the DevTools protocol over a pipe
(--remote-debugging-pipe: JSON messages ended by NUL on descriptors 3 and
4), and the page served on the loopback: no package beyond Python's own.

Chromium needs --no-sandbox only when run as root; a fresh profile folder
and the closed network's flags keep each run apart from any other."""

import base64
import select
import http.server
import json
import os
import shutil
import signal
import socketserver
import subprocess
import tempfile
import threading
import time


def find_chromium():
    for name in ("chromium-headless-shell", "chromium"):
        path = shutil.which(name) or (
            "/usr/lib/chromium/" + name if os.path.exists("/usr/lib/chromium/" + name) else None)
        if path:
            return path
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class PageServer:
    """The page's folder served on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder):
        handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    def __init__(self, width=480, height=588, scale=1):
        """A tab of width x height CSS pixels, `scale` device pixels to one."""
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        args = [find_chromium(), "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height),
                "--force-device-scale-factor=%g" % scale, "--mute-audio",
                "--autoplay-policy=no-user-gesture-required", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        os.set_inheritable(to_browser_r, True)
        os.set_inheritable(from_browser_w, True)

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, preexec_fn=pipes, close_fds=False, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        target = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in target if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]
        self.target = page["targetId"]
        self.page("Page.enable")
        self.page("Runtime.enable")

    # The protocol: one call waits for its answer; events are kept.
    def _send(self, message):
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no answer from the browser")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise ConnectionError("the browser has gone")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, timeout=30, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            answer = self._receive(timeout)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression, timeout=30):
        result = self.page("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError:
                pass
            time.sleep(0.05)
        raise TimeoutError("never true: " + expression)

    def goto(self, url):
        self.page("Page.navigate", url=url)

    def tap(self, x, y):
        """A finger's touch at CSS pixel (x, y): down and up."""
        point = [{"x": x, "y": y, "id": 1}]
        self.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def fingers(self, kind, changed, touching):
        """A touch event made in the page: the fingers that changed and those
        that touch the screen after it, each {id: (x, y)}. (The protocol's
        touches cannot lift one finger of two.)"""
        touch = ("new Touch({identifier: %d, target: document.body, clientX: %d, clientY: %d})")
        points = lambda fingers: "[%s]" % ", ".join(touch % (i, x, y)
                                                      for i, (x, y) in fingers.items())
        self.evaluate("document.body.dispatchEvent(new TouchEvent(%r, {bubbles: true, "
                      "cancelable: true, touches: %s, changedTouches: %s})); 1"
                      % (kind, points(touching), points(changed)))

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    KEYS = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "Enter": 13,
            "Escape": 27, "F1": 112, "F2": 113, "F10": 121, "Tab": 9, "Space": 32,
            "ControlLeft": 17, "KeyQ": 81}

    def key(self, code, kinds=("rawKeyDown", "keyUp"), modifiers=0):
        for kind in kinds:
            self.page("Input.dispatchKeyEvent", type=kind, code=code, key=code,
                      windowsVirtualKeyCode=self.KEYS[code], modifiers=modifiers)

    def control_key(self, code):
        """The key held with Ctrl, as a player presses it."""
        self.key("ControlLeft", ("rawKeyDown",), 2)
        self.key(code, modifiers=2)
        self.key("ControlLeft", ("keyUp",))

    def screenshot(self):
        """The tab's picture as PNG bytes."""
        return base64.b64decode(self.page("Page.captureScreenshot", format="png")["data"])

    def processes(self, kind=None):
        """The process ids of this browser (of one --type, if given), from /proc."""
        parents, kinds = {}, {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    kinds[int(entry)] = f.read()
            except (OSError, IndexError, ValueError):
                continue

        def ours(pid):
            while pid > 1:
                if pid == self.process.pid:
                    return True
                pid = parents.get(pid, 0)
            return False

        # a zygote's child writes its arguments as one line: looked for inside
        wanted = None if kind is None else ("--type=" + kind).encode()
        return sorted(pid for pid in kinds
                      if ours(pid) and (wanted is None or wanted in kinds[pid]))

    def renderers(self):
        return self.processes("renderer")

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
