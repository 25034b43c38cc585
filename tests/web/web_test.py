"""The page in headless Chromium, as a player meets it: a whole game by
taps and another by keys to the result dialog, a reload that resumes the
board, the canvas at scale 2 equal to the headless backend's screen pixel
for pixel, the state surviving a renderer killed in the middle of a burst,
and a second tab that shows one line instead of a second game; the
fingers, a pad, sound, Help, Exit, a storage that refuses saves, a hidden
tab and the page offline.

    web_test.py PAGE_FOLDER HOST_BUILD      (build/web build/release)

HOST_BUILD holds e2e_state and headless_screen, which write and read the
state file and draw the reference. Skipped (77) without Chromium."""

import base64
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, find_chromium  # noqa: E402
from png import read_png  # noqa: E402

PAGE, HOST = (os.path.abspath(a) for a in sys.argv[1:3]) if len(sys.argv) >= 3 else (None, None)
HERE = os.path.dirname(os.path.abspath(__file__))
BOARD = os.path.join(HERE, "..", "..", "tools", "e2e_state", "two_pairs.board")
# Where the page's file system keeps the state file, as the storage names it.
KEY = "file:/home/web_user/.local/share/vededuda/Vededuda.dat"
SCALE = 2  # the tab is 480 x 588 CSS pixels at one device pixel each


class StateFiles:
    """The state file written and read by the program's own code (e2e_state)."""

    def __init__(self):
        self.home = tempfile.TemporaryDirectory(prefix="web-test-data-")
        self.env = dict(os.environ, XDG_DATA_HOME=self.home.name)
        self.path = os.path.join(self.home.name, "vededuda", "Vededuda.dat")

    def tool(self, name, *args, text=None):
        return subprocess.run([os.path.join(HOST, "tools", name, name), *args], input=text,
                              env=self.env, capture_output=True, text=True, check=True).stdout

    def write(self, extra=""):
        with open(BOARD) as board:
            self.tool("e2e_state", "write",
                      text="style 0\nscore 0\nbursts 0\nintro 0\n" + extra + board.read())
        with open(self.path, "rb") as f:
            return base64.b64encode(f.read()).decode()

    def show(self, stored):
        """The fields of a stored state as e2e_state shows them."""
        with open(self.path, "wb") as f:
            f.write(base64.b64decode(stored))
        fields = {}
        for line in self.tool("e2e_state", "show").splitlines():
            word, _, rest = line.partition(" ")
            fields.setdefault(word, rest)
        return fields

    def logical_point(self, column, row):
        """A cell's centre on the logical screen."""
        return tuple(int(v) for v in self.tool("e2e_state", "point", str(column), str(row)).split())

    def point(self, column, row):
        """The CSS pixel of a cell's centre in the tab."""
        x, y = self.logical_point(column, row)
        return x * SCALE + 1, y * SCALE + 1

    def screen(self, at, taps=()):
        """The headless backend's screen at a virtual time, after taps on cells,
        for the state file as it stands (the run saves over it)."""
        path = os.path.join(self.home.name, "screen.png")
        steps = []
        for n, (column, row) in enumerate(taps):
            steps += [str(v) for v in self.logical_point(column, row)] + [str(500 + 1000 * n)]
        self.tool("headless_screen", path, str(at), *steps)
        with open(path, "rb") as f:
            return read_png(f.read())


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.browser = Browser(480, 588)
        self.state = StateFiles()

    def tearDown(self):
        self.browser.close()
        self.state.home.cleanup()

    def stored(self):
        return self.browser.evaluate("localStorage.getItem(%r)" % KEY)

    def field(self, name):
        stored = self.stored()
        return self.state.show(stored).get(name) if stored else None

    def wait_field(self, name, value, timeout=10):
        deadline = time.monotonic() + timeout
        while self.field(name) != value and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(value, self.field(name), name)

    def open_with(self, stored):
        """The page on a state stored before it loads, at its first picture."""
        b = self.browser
        b.goto(self.server.url + "help/vededuda.htm")  # the page's origin, not the game
        b.wait_for("document.readyState === 'complete'")
        b.evaluate("localStorage.clear(); localStorage.setItem(%r, %r)" % (KEY, stored))
        self.open_page()

    def open_page(self):
        self.browser.goto(self.server.url)
        self.wait_for_picture()

    def wait_for_picture(self):
        # The menu bar's line is the last of the first picture to be drawn.
        self.browser.wait_for(
            "(function(){var c=document.getElementById('screen');"
            "if(!c||c.width!==240)return false;"
            "var p=c.getContext('2d').getImageData(1,268,1,1).data;"
            "return p[0]===0&&p[1]===0&&p[2]===0&&p[3]===255})()")

    def tap_cell(self, column, row):
        self.browser.tap(*self.state.point(column, row))
        time.sleep(0.15)

    def board(self):
        """The stored board's rows, top first."""
        lines = self.state.tool("e2e_state", "show").splitlines()
        return lines[lines.index("board") + 1:lines.index("end")]

    def assert_shows(self, reference):
        """The tab's picture is the reference at scale 2, pixel for pixel."""
        shot = read_png(self.browser.screenshot())
        wrong = [(x, y) for y in range(294) for x in range(240)
                 for dy in range(SCALE) for dx in range(SCALE)
                 if shot[SCALE * y + dy][SCALE * x + dx] != reference[y][x]]
        self.assertEqual([], wrong[:10], "%d device pixels differ" % len(wrong))

    def games(self):
        stats = self.state.show(self.stored())["stats"]  # the first: style 0
        return int(stats.split()[1])

    def test_a_whole_game_by_taps_ends_at_the_result(self):
        stored = self.state.write()
        # The result dialog, as the headless backend shows it after the same taps.
        result = self.state.screen(6000, ((2, 5), (2, 5), (8, 8), (8, 8)))
        self.open_with(stored)
        for column, row in ((2, 5), (2, 5)):
            self.tap_cell(column, row)
        self.wait_field("bursts", "1")
        self.assertEqual("2", self.field("score"))
        for column, row in ((8, 8), (8, 8)):
            self.tap_cell(column, row)
        self.wait_field("in-progress", "0")
        self.assertEqual("4", self.field("score"))
        self.assertEqual(1, self.games())
        time.sleep(0.5)
        self.assert_shows(result)

    def test_only_the_first_finger_is_the_stylus(self):
        self.open_with(self.state.write())
        b = self.browser
        first = (20, 10)  # on the header, where a press does nothing
        pair = self.state.point(2, 5)
        b.fingers("touchstart", {1: first}, {1: first})
        for _ in range(2):  # a second finger taps the pair twice while the first is down
            b.fingers("touchstart", {2: pair}, {1: first, 2: pair})
            b.fingers("touchend", {2: pair}, {1: first})
            time.sleep(0.15)
        b.fingers("touchend", {1: first}, {})
        for column, row in ((8, 8), (8, 8)):  # the first finger of a new touch is heard
            self.tap_cell(column, row)
        self.wait_field("bursts", "1")
        self.assertEqual("2", self.field("score"))
        self.assertEqual("2", self.board()[4][2], "the pair the second finger tapped is there")

    def test_a_whole_game_by_keys_ends_at_the_result(self):
        stored = self.state.write()
        # The result dialog the same game ends at, by taps on the headless backend.
        result = self.state.screen(6000, ((2, 5), (2, 5), (8, 8), (8, 8)))
        self.open_with(stored)
        # From the middle, (5, 6): to (2, 4), mark and burst; then to (8, 7).
        for key in ("ArrowUp", "ArrowUp", "ArrowLeft", "ArrowLeft", "ArrowLeft", "Enter", "Enter"):
            self.browser.key(key)
            time.sleep(0.05)
        self.wait_field("bursts", "1")
        time.sleep(0.3)
        for key in ["ArrowDown"] * 3 + ["ArrowRight"] * 6 + ["Enter", "Enter"]:
            self.browser.key(key)
            time.sleep(0.05)
        self.wait_field("in-progress", "0")
        self.assertEqual("4", self.field("score"))
        self.assertEqual(1, self.games())
        time.sleep(0.5)
        self.assert_shows(result)

    def test_a_reload_resumes_the_same_board(self):
        self.open_with(self.state.write("bubble-set 1\n"))
        for column, row in ((2, 5), (2, 5)):
            self.tap_cell(column, row)
        self.wait_field("bursts", "1")
        before = self.stored()
        time.sleep(0.5)
        picture = self.browser.screenshot()
        self.browser.page("Page.reload")
        self.wait_for_picture()
        time.sleep(0.5)
        self.assertEqual(before, self.stored(), "the reload changed the stored game")
        board = self.state.show(before)
        self.assertEqual("1", board["in-progress"])
        self.assertEqual("2", board["score"])
        # The same board on the screen (the grey set: the focus does not pulse).
        self.assertEqual(read_png(picture)[40:530], read_png(self.browser.screenshot())[40:530])

    def test_the_canvas_at_scale_2_is_the_headless_screen(self):
        # The grey set does not pulse, so the picture holds still.
        stored = self.state.write("bubble-set 1\n")
        reference = self.state.screen(1000)
        # Scale 2 in device pixels: from CSS pixels at one device pixel each,
        # from half as many CSS pixels at two and two thirds as many at one
        # and a half, centred in a wider tab.
        for width, height, ratio, left in ((480, 588, 1, 0), (300, 294, 2, 60), (400, 392, 1.5, 60)):
            with self.subTest(ratio=ratio):
                self.browser.close()
                self.browser = Browser(width, height, ratio)
                self.open_with(stored)
                time.sleep(0.5)
                shot = read_png(self.browser.screenshot())
                self.assertEqual((588, int(width * ratio)), (len(shot), len(shot[0])))
                wrong = [(x, y) for y in range(294) for x in range(240)
                         for dy in range(SCALE) for dx in range(SCALE)
                         if shot[SCALE * y + dy][left + SCALE * x + dx] != reference[y][x]]
                self.assertEqual([], wrong[:10], "%d device pixels differ" % len(wrong))
                margin = {p for row in shot for p in row[:left] + row[left + 480:]}
                self.assertTrue(margin <= {0xFFFFFF}, "the margin is white")

    def test_the_state_survives_a_renderer_killed_mid_burst(self):
        self.open_with(self.state.write())
        for column, row in ((2, 5), (2, 5)):
            self.tap_cell(column, row)
        self.wait_field("bursts", "1")
        self.tap_cell(8, 8)
        renderers = self.browser.renderers()
        self.assertTrue(renderers, "no renderer found")
        self.browser.tap(*self.state.point(8, 8))  # the last burst starts ...
        for pid in renderers:  # ... and the tab dies in it
            os.kill(pid, signal.SIGKILL)
        time.sleep(0.5)
        self.open_page()
        fields = self.state.show(self.stored())
        # The burst before the kill was saved whole; the one it cut is
        # either not there or whole.
        self.assertIn((fields["score"], fields["bursts"]), {("2", "1"), ("4", "2")})

    def test_a_burst_is_heard_through_web_audio(self):
        self.open_with(self.state.write("sounds 1\n"))
        # Web Audio that records what it is given to play.
        self.browser.evaluate("""
          window.played = [];
          window.AudioContext = function () {
            this.state = 'running';
            this.destination = {};
            this.createBuffer = function (channels, frames, rate) {
              var data = []; for (var c = 0; c < channels; ++c) data.push(new Float32Array(frames));
              return {channels: channels, frames: frames, rate: rate,
                      getChannelData: function (c) { return data[c]; }};
            };
            this.createBufferSource = function () {
              return {connect: function () {}, stop: function () {},
                      start: function () { played.push(this.buffer); }};
            };
          };
          1""")
        for column, row in ((2, 5), (2, 5)):
            self.tap_cell(column, row)
        self.wait_field("bursts", "1")
        self.browser.wait_for("played.length > 0")
        frames, rate, loudest = self.browser.evaluate(
            "(function(){var b=played[played.length-1],m=0,d=b.getChannelData(0);"
            "for(var i=0;i<d.length;++i)m=Math.max(m,Math.abs(d[i]));"
            "return [b.frames,b.rate,m]})()")
        self.assertGreater(frames, rate // 100, "a sound of some length")
        self.assertTrue(0.05 < loudest <= 1.0, "samples between -1 and 1, not silence: %g" % loudest)

    def test_a_storage_that_refuses_saves_is_told_and_play_goes_on(self):
        stored = self.state.write()
        result = self.state.screen(6000, ((2, 5), (2, 5), (8, 8), (8, 8)))
        self.open_with(stored)
        self.browser.evaluate("Storage.prototype.setItem = function () {"
                              " throw new DOMException('full', 'QuotaExceededError'); }; 1")
        for column, row in ((2, 5), (2, 5), (8, 8), (8, 8)):
            self.tap_cell(column, row)
        time.sleep(1.5)
        self.browser.evaluate("1")  # the console's lines so far
        lines = [" ".join(str(a.get("value")) for a in e["params"]["args"])
                 for e in self.browser.events if e.get("method") == "Runtime.consoleAPICalled"]
        told = [line for line in lines if "could not be saved" in line]
        self.assertEqual(1, len(told), lines)
        self.assertEqual("0", self.field("bursts"), "the stored game is the one before")
        self.assert_shows(result)  # the game went on to its result all the same

    def test_a_damaged_stored_file_keeps_no_other_from_being_restored(self):
        # Beside the game, a file the storage keeps that is not base64 (named
        # to come first among the folder's items): the game still resumes.
        stored = self.state.write("bubble-set 1\n")
        reference = self.state.screen(1000)
        b = self.browser
        b.goto(self.server.url + "help/vededuda.htm")
        b.wait_for("document.readyState === 'complete'")
        damaged = KEY.rsplit("/", 1)[0] + "/Applause.wav"
        b.evaluate("localStorage.clear(); localStorage.setItem(%r, 'not base64!');"
                   "localStorage.setItem(%r, %r)" % (damaged, KEY, stored))
        self.open_page()
        time.sleep(0.5)
        self.assert_shows(reference)
        self.assertEqual(stored, self.stored())

    def test_a_hidden_tab_wakes_for_no_timer(self):
        self.open_with(self.state.write())  # the colour set: the focus pulses
        b = self.browser
        b.evaluate("window.puts = 0; var put = CanvasRenderingContext2D.prototype.putImageData;"
                   "CanvasRenderingContext2D.prototype.putImageData = function () {"
                   " ++puts; return put.apply(this, arguments); }; 1")
        b.wait_for("puts > 2")  # the pulse draws while the tab is shown
        b.evaluate("Object.defineProperty(document, 'hidden', {configurable: true,"
                   " get: function () { return true; }});"
                   "document.dispatchEvent(new Event('visibilitychange')); 1")
        time.sleep(0.3)  # a step under way ends
        hidden = b.evaluate("puts")
        time.sleep(1.0)  # seven steps of the pulse
        self.assertEqual(hidden, b.evaluate("puts"), "the hidden tab drew")
        b.evaluate("Object.defineProperty(document, 'hidden', {get: function () { return false; }});"
                   "document.dispatchEvent(new Event('visibilitychange')); 1")
        b.wait_for("puts > %d" % hidden)  # shown again, it draws again

    def test_exit_saves_and_offers_another_game(self):
        self.open_with(self.state.write())
        for column, row in ((2, 5), (2, 5)):
            self.tap_cell(column, row)
        self.wait_field("bursts", "1")
        self.browser.control_key("KeyQ")
        self.browser.wait_for("document.getElementById('line').textContent.indexOf('ended') >= 0")
        self.assertFalse(self.browser.evaluate("document.getElementById('again').hidden"))
        self.assertEqual(("1", "2"), (self.field("in-progress"), self.field("score")))
        self.browser.evaluate("document.getElementById('again').click(); 1")
        self.wait_for_picture()
        self.assertEqual("2", self.field("score"), "the game goes on where it stood")

    def test_help_opens_the_help_page_in_a_new_tab(self):
        self.open_with(self.state.write())
        self.browser.key("F1")
        deadline = time.monotonic() + 10
        urls = []
        while time.monotonic() < deadline and not any(u.endswith("/help/vededuda.htm") for u in urls):
            time.sleep(0.1)
            urls = [t["url"] for t in self.browser.call("Target.getTargets")["targetInfos"]
                    if t["type"] == "page"]
        self.assertIn(self.server.url + "help/vededuda.htm", urls)
        self.assertIn(self.server.url, urls, "the game's tab stays")

    def test_a_pad_plays_as_the_keys_do(self):
        self.open_with(self.state.write())
        # A pad in the Gamepad API's standard layout, pressed by the test.
        self.browser.evaluate("""
          window.pad = {id: 'test pad', index: 0, connected: true, mapping: 'standard',
                        timestamp: 0, axes: [0, 0, 0, 0], buttons: []};
          for (var i = 0; i < 17; ++i) pad.buttons.push({pressed: false, value: 0});
          navigator.getGamepads = function () { return [pad]; };
          window.press = function (button, down) {
            pad.buttons[button] = {pressed: down, value: down ? 1 : 0};
            pad.timestamp += 1;
            var e = new Event('gamepadconnected'); e.gamepad = pad; window.dispatchEvent(e);
          };
          1""")
        # Up on the stick and on the D-pad (12), Left three times (14), then
        # A (0) twice: the first pair. The stick counts beyond half its travel.
        for lean in (-0.4, -0.9, 0):
            self.browser.evaluate("pad.axes[1] = %g; press(12, false); 1" % lean)
            time.sleep(0.06)
        for button in (12, 14, 14, 14, 0, 0):
            for down in ("true", "false"):
                self.browser.evaluate("press(%d, %s); 1" % (button, down))
                time.sleep(0.06)
        self.wait_field("bursts", "1")
        self.assertEqual("2", self.field("score"))

    def test_the_page_plays_offline_once_loaded(self):
        server = PageServer(PAGE)  # its own, to be stopped
        try:
            self.browser.goto(server.url)
            self.wait_for_picture()
            self.browser.wait_for("navigator.serviceWorker.ready.then(function (r) {"
                                  " return !!r.active && !!navigator.serviceWorker.controller; })")
        finally:
            server.close()
        self.browser.page("Page.reload")
        self.wait_for_picture()
        self.assertEqual("Vededuda", self.browser.evaluate("document.title"))

    def test_a_second_tab_shows_one_line(self):
        self.open_with(self.state.write())
        b = self.browser
        second = b.call("Target.createTarget", url=self.server.url)["targetId"]
        session = b.call("Target.attachToTarget", targetId=second, flatten=True)["sessionId"]
        deadline = time.monotonic() + 10
        line = ""
        while time.monotonic() < deadline and "another tab" not in line:
            time.sleep(0.1)
            line = b.call("Runtime.evaluate", session=session,
                          expression="document.getElementById('line').textContent",
                          returnByValue=True)["result"].get("value", "")
        self.assertIn("already open in another tab", line)
        started = b.call("Runtime.evaluate", session=session, returnByValue=True,
                         expression="typeof Module")["result"]["value"]
        self.assertEqual("undefined", started, "the second tab started a game")


if __name__ == "__main__":
    if not PAGE or not os.path.isfile(os.path.join(PAGE, "index.html")):
        sys.exit("usage: web_test.py PAGE_FOLDER HOST_BUILD (the page is made by make web)")
    if not find_chromium():
        print("web tests: no chromium-headless-shell or chromium, skipped")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
