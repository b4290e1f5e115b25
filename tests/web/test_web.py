"""The browser build in a real headless Chromium: the first frame and its picture, a tap on
FREE DRIVE, two fingers on the pedal and a steering arrow, tilt from an overridden
accelerometer, a packed script that collects a star, a reload that keeps it, and a second tab
kept away from the store. Prints the web figures with their goals.

    python3 tests/web/test_web.py BUILD_WEB_DIR WORK_DIR [NATIVE_GARAGE51]
"""
import math
import os
import re
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, free_port  # noqa: E402
from png import picture_stats  # noqa: E402

WIDTH, HEIGHT = 1280, 720
# Canvas units are CSS pixels at 1280x720 (the UI's reference size); y counts from the top here.
FREE_DRIVE = (1126, 534)
STEER_SWITCH = (1116, 222)   # the garage's STEER button, under MUSIC in the right-hand column
GAS = (1186, 596)
RIGHT_ARROW = (246, 626)
TIMED_FRAMES = 600  # the frames between the two position lines of native_drive_timing.g51
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

results = []


def check(name, fn):
    try:
        fn()
        results.append((name, True))
        print("PASS %s" % name, flush=True)
    except Exception as e:  # one failed check must not hide the others
        results.append((name, False))
        print("FAIL %s: %s" % (name, e), flush=True)
        traceback.print_exc()


def figure(name, value, unit, goal, met):
    print("%s: %s %s (goal: %s)%s" % (name, value, unit, goal, "" if met else " MISSED"), flush=True)


class Page:
    def __init__(self, browser, base):
        self.b, self.base = browser, base

    def load(self, query=""):
        self.b.open(self.base + "/garage51.html" + query)
        self.b.wait_for("typeof Module === 'object' && (Module.g51Frames > 0 || Module.g51Busy"
                        " || Module.g51ScriptStatus !== undefined)", 60, "the game's first frame")

    def query(self, line):
        return self.b.js("Module.g51Query(%r)" % line)

    def value(self, line):
        answer = self.query(line)
        if " = " not in answer:
            raise AssertionError("%r answered %r" % (line, answer))
        return answer.split(" = ", 1)[1]

    def position(self):
        return [float(v) for v in self.value("print position tag:Player").split()]

    def frames(self):
        return self.b.js("Module.g51Frames")

    def wait_frames(self, n):
        start = self.frames()
        self.b.wait_for("Module.g51Frames >= %d" % (start + n), 30, "%d more frames" % n)

    def track(self, metres, timeout=20):
        """The car's ground positions (x, z), sampled every few frames until it has covered
        `metres` (or `timeout` seconds have passed): by distance, not by time, so a loaded
        machine's slower frames change nothing but how long it takes."""
        out, end = [], time.time() + timeout
        while time.time() < end:
            p = self.position()
            out.append((p[0], p[2]))
            if len(out) >= 8 and path_length(out) >= metres:
                break
            time.sleep(0.05)
        return out


def heading_change(track):
    """Signed change of the direction of travel (degrees) between the first and last thirds."""
    n = len(track)
    if n < 6:
        raise AssertionError("too few samples of the car: %d" % n)
    a0, a1 = track[0], track[n // 3]
    b0, b1 = track[2 * n // 3], track[-1]
    h0 = math.atan2(a1[1] - a0[1], a1[0] - a0[0])
    h1 = math.atan2(b1[1] - b0[1], b1[0] - b0[0])
    d = math.degrees(h1 - h0)
    return (d + 180) % 360 - 180


def distance(track):
    return math.hypot(track[-1][0] - track[0][0], track[-1][1] - track[0][1])


def path_length(track):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(track, track[1:]))


def main():
    build, work = sys.argv[1], sys.argv[2]
    native = sys.argv[3] if len(sys.argv) > 3 else None
    os.makedirs(work, exist_ok=True)
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "-b", "127.0.0.1", "-d", build, str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    browser = Browser(WIDTH, HEIGHT, log_path=os.path.join(work, "chromedriver.log"))
    page = Page(browser, "http://127.0.0.1:%d" % port)
    b = browser
    try:
        def first_frame():
            page.load()
            b.wait_for("Module.g51Frames >= 10", 30, "ten frames")
            shot = os.path.join(work, "first-frame.png")
            b.screenshot(shot)
            colours, spread = picture_stats(shot)
            # The garage: a lit car, walls, buttons and text, not a blank or one-colour canvas.
            if colours < 200 or spread < 20:
                raise AssertionError("the first frame looks blank: %d colours, spread %.1f (%s)" % (colours, spread, shot))
            first = b.js("Module.g51FirstFrameAt")
            figure("web.first_frame", "%.2f" % (first / 1000.0), "s", "< 3 s", first < 3000)
            if page.value("print active IdleCam") != "true":
                raise AssertionError("the garage is not showing")
        check("first frame and its picture", first_frame)

        def script_collects_star():
            page.load("?script=web_collect_star")
            b.wait_for("Module.g51ScriptStatus !== undefined", 60, "the script to end")
            status = b.js("Module.g51ScriptStatus")
            lines = b.console()
            if status != 0:
                raise AssertionError("the script ended with status %s:\n  %s" % (status, "\n  ".join(lines[-20:])))
            b.wait_for("Module.g51StoreSaved() && Module.g51StoreSaves > 0", 10, "the store saved in IndexedDB")
        check("a packed script collects a star", script_collects_star)

        def reload_keeps_star():
            page.load()
            b.wait_for("Module.g51Frames >= 3", 30, "frames after the reload")
            if page.value("print pref Stars") != "1" or page.value("print pref 7") != "1":
                raise AssertionError("after the reload: Stars %s, star 7 %s" % (
                    page.value("print pref Stars"), page.value("print pref 7")))
            if page.value("print text StarsText") != '"1"':
                raise AssertionError("the wallet label reads %s" % page.value("print text StarsText"))
        check("a reload keeps the star and the wallet", reload_keeps_star)

        def second_tab():
            # The first tab goes to the background behind the new one: it must save the store
            # then, in the page's own visibility event (a hidden tab runs no frames).
            b.js("window.__g51Seen = []; document.addEventListener('visibilitychange', function () {"
                 " window.__g51Seen.push(document.visibilityState); }); true")
            saves = b.js("Module.g51StoreSaves")
            first = b.window()
            b.new_tab()
            try:
                page.load()
                b.wait_for("Module.g51Busy === true", 10, "the already-open screen")
                if b.js("Module.g51Frames") != 0:
                    raise AssertionError("the second tab started the game")
                text = b.js("document.getElementById('busy').innerText")
                if "already open in another tab" not in text:
                    raise AssertionError("the second tab shows %r" % text)
                b.screenshot(os.path.join(work, "second-tab.png"))
            finally:
                b.close_tab(first)
            seen = b.js("window.__g51Seen")
            if "hidden" not in seen:
                raise AssertionError("the first tab was never hidden (%s)" % seen)
            if b.js("Module.g51StoreSaves") <= saves:
                raise AssertionError("going to the background did not save the store")
        check("a second tab gets the already-open screen; the hidden first one saves", second_tab)

        def touch_drive():
            page.load()
            b.wait_for("Module.g51Frames >= 5", 30, "frames")
            # Browsers start no sound before the player touches the page.
            audio = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
            if b.js(audio) != "suspended":
                raise AssertionError("the sound is %r before any touch" % b.js(audio))
            b.tap(*FREE_DRIVE)
            b.wait_for("Module.g51Query('print exists tag:Player') === 'exists tag:Player = true'", 10,
                       "the drive to start after the tap")
            b.wait_for(audio + " === 'running'", 5, "the sound to start after the first tap")
            page.wait_frames(30)
            # One finger on the pedal alone: the car sets off straight.
            b.touch("touchStart", [(1, GAS[0], GAS[1])])
            straight = page.track(8)
            # A second finger on the right arrow while the first stays on the pedal.
            b.touch("touchStart", [(1, GAS[0], GAS[1]), (2, RIGHT_ARROW[0], RIGHT_ARROW[1])])
            turning = page.track(12)
            # The frame time while driving: from one frame to the next, as the browser draws
            # them (started without its frame-rate limit, so frames run back to back).
            at = b.js("Module.g51FrameAt.slice(-61)")
            gaps = sorted(at[i + 1] - at[i] for i in range(len(at) - 1))
            page.web_frame_ms = gaps[len(gaps) // 2]
            b.screenshot(os.path.join(work, "touch-drive.png"))
            b.touch("touchEnd", [])
            if distance(straight) < 8:
                raise AssertionError("the car covered only %.1f m on the pedal" % distance(straight))
            if abs(heading_change(straight)) > 10:
                raise AssertionError("the car turned %.0f degrees with no steering" % heading_change(straight))
            turn = heading_change(turning)
            if abs(turn) < 15:
                raise AssertionError("the car turned only %.0f degrees with the arrow held" % turn)
            page.arrow_turn = turn
            if not b.js("!!document.fullscreenElement"):
                raise AssertionError("the first tap did not ask for full screen")
        check("touch: FREE DRIVE, then pedal and arrow together", touch_drive)

        def tilt_drive():
            page.load()
            b.wait_for("Module.g51Frames >= 5", 30, "frames")
            b.tap(*STEER_SWITCH)
            b.wait_for("Module.g51Query('print pref Controle') !== 'pref Controle = 0'", 5, "tilt steering chosen")
            b.tap(*FREE_DRIVE)
            b.wait_for("Module.g51Query('print exists tag:Player') === 'exists tag:Player = true'", 10, "the drive")
            # The device tipped to the right, as a player tilts a phone held in landscape: the
            # page reads it from the browser's device-motion events.
            b.tilt(0.5)
            page.wait_frames(30)
            b.touch("touchStart", [(1, GAS[0], GAS[1])])
            turning = page.track(12)
            b.touch("touchEnd", [])
            b.screenshot(os.path.join(work, "tilt-drive.png"))
            turn = heading_change(turning)
            if abs(turn) < 15:
                raise AssertionError("the car turned only %.0f degrees tilted to the right" % turn)
            arrow = getattr(page, "arrow_turn", None)
            if arrow is not None and (turn > 0) != (arrow > 0):
                raise AssertionError("tilting right turned the other way from the right arrow (%.0f vs %.0f)" % (turn, arrow))
        check("tilt: the overridden accelerometer steers", tilt_drive)
    finally:
        browser.close()
        server.terminate()
        server.wait()

    size = sum(gzip_size(os.path.join(build, f)) for f in ("garage51.wasm", "garage51.js", "garage51.data"))
    figure("web.wasm_gzip_size", "%.2f" % (size / 1e6), "MB", "< 8 MB", size < 8e6)
    web_ms = getattr(page, "web_frame_ms", None)
    if web_ms is not None and native:
        native_ms = native_frame_ms(native, work)
        if native_ms is None:
            results.append(("native frame timing", False))
        else:
            ratio = web_ms / native_ms
            figure("web.frame_time", "%.2f" % web_ms, "ms",
                   "<= 2x the native build's %.2f ms under Xvfb; %.2fx" % (native_ms, ratio), ratio <= 2.0)
    failed = sum(1 for _, ok in results if not ok)
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


def gzip_size(path):
    import gzip
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def native_frame_ms(native, work):
    """The native build's frame time while driving, in its window under Xvfb: a script holds
    the throttle, and the frames between its two position lines are timed as each line
    arrives (stdout made line-buffered). A windowed script steps frames back to back, each
    drawn in full by Mesa before the next, so this is the time one driving frame takes."""
    script = os.path.join(HERE, "native_drive_timing.g51")
    cmd = [os.path.join(ROOT, "scripts", "with-display.sh"), "stdbuf", "-oL", native,
           "--prefs", os.path.join(work, "native.sqlite"), "--size", "%dx%d" % (WIDTH, HEIGHT), "--script", script]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    stamps = []
    for line in proc.stdout:
        if line.startswith("position tag:Player"):
            stamps.append(time.monotonic())
    err = proc.stderr.read()
    status = proc.wait()
    if status != 0 or len(stamps) != 2:
        print("native frame timing failed (status %d, %d position lines):\n%s" % (status, len(stamps), err[-2000:]))
        return None
    return (stamps[1] - stamps[0]) * 1000.0 / TIMED_FRAMES


if __name__ == "__main__":
    sys.exit(main())
