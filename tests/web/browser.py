"""Headless Chromium for the browser tests, driven through Debian's chromedriver: WebDriver
starts the browser and opens pages; everything else (touch, sensors, screenshots, the page's
console) goes through the DevTools protocol, which chromedriver passes on. Only the standard
library is used, so the tests need nothing beyond the two Debian packages."""
import base64
import json
import math
import os
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# Collects the page's console lines before any of the page's own scripts run.
CONSOLE_HOOK = """
window.__g51Console = [];
['log', 'warn', 'error', 'info'].forEach(function (level) {
  var original = console[level];
  console[level] = function () {
    window.__g51Console.push([performance.now(), Array.prototype.map.call(arguments, String).join(' ')]);
    return original.apply(console, arguments);
  };
});
"""


class Browser:
    def __init__(self, width=1280, height=720, log_path=None):
        self.width, self.height = width, height
        self.port = free_port()
        self.profile = tempfile.mkdtemp(prefix="g51-chromium-")
        log = open(log_path or os.devnull, "w")
        self.driver = subprocess.Popen(["chromedriver", "--port=%d" % self.port],
                                       stdout=log, stderr=subprocess.STDOUT)
        self.base = "http://127.0.0.1:%d" % self.port
        for _ in range(100):
            try:
                self._http("GET", "/status")
                break
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
                # WebGL 2 in software: SwiftShader through ANGLE, which newer Chromium only
                # offers when asked.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                # A test tab is never "in the background": keep its timers and frames running.
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows",
                # Frames back to back, as the native build's timing runs them: held to the
                # display's 60 Hz, the page's frame time could never read below 16.7 ms, however
                # little each frame costs.
                "--disable-frame-rate-limit", "--disable-gpu-vsync"]
        # Chromium refuses to start its sandbox as root; only then is it turned off.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:loggingPrefs": {"browser": "ALL"},
            "goog:chromeOptions": {"binary": os.environ.get("G51_CHROMIUM", "/usr/bin/chromium"), "args": args}}}}
        self.session = self._http("POST", "/session", caps)["value"]["sessionId"]
        self._page_setup()

    def _page_setup(self):
        """What every tab gets: the console hook, touch, and the page's size."""
        self.cdp("Page.enable")
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": CONSOLE_HOOK})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        # A virtual accelerometer, lying flat until a test tilts it. It must be there before
        # the page asks for motion events: one that appears later is not picked up.
        self.cdp("Emulation.setSensorOverrideEnabled", {"enabled": True, "type": "accelerometer"})
        self.tilt(0.0)
        # The page exactly this size, whatever the headless window's own frame takes.
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})

    def _http(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(req, timeout=120) as r:
            return json.loads(r.read().decode() or "{}")

    def _session(self, method, path, body=None):
        return self._http(method, "/session/%s%s" % (self.session, path), body)["value"]

    def cdp(self, cmd, params=None):
        return self._session("POST", "/goog/cdp/execute", {"cmd": cmd, "params": params or {}})

    def open(self, url):
        self._session("POST", "/url", {"url": url})

    def js(self, expression):
        """The value of a JavaScript expression in the page (awaited when it is a promise)."""
        r = self.cdp("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in r:
            raise RuntimeError("page script failed: %s" % r["exceptionDetails"].get("text"))
        return r["result"].get("value")

    def browser_log(self):
        return [e.get("message") for e in self._session("POST", "/se/log", {"type": "browser"})]

    def timed_console(self):
        """The page's console lines as (ms since the page began, text)."""
        return [tuple(e) for e in (self.js("window.__g51Console || []") or [])]

    def console(self):
        return [text for (_, text) in self.timed_console()]

    def window(self):
        return self._session("GET", "/window")

    def new_tab(self):
        handle = self._session("POST", "/window/new", {"type": "tab"})["handle"]
        self._session("POST", "/window", {"handle": handle})
        self._page_setup()
        return handle

    def close_tab(self, back_to):
        self._session("DELETE", "/window")
        self._session("POST", "/window", {"handle": back_to})

    def tilt(self, sideways_g):
        """Overrides the device's accelerometer: tipped `sideways_g` to the screen's right
        from lying flat. The reading is what the browser's device-motion events carry:
        m/s^2 pushing the device up (flat reads +9.8 on z), on the device's axes; the page is
        in its natural orientation here, so the screen's right is the device's x, and tipping
        it to the right turns that push toward -x."""
        g = 9.80665
        z = math.sqrt(max(0.0, 1 - sideways_g * sideways_g))
        reading = {"xyz": {"x": -sideways_g * g, "y": 0.0, "z": z * g}}
        self.cdp("Emulation.setSensorOverrideReadings", {"type": "accelerometer", "reading": reading})

    def wait_for(self, expression, timeout, what):
        end = time.time() + timeout
        while time.time() < end:
            value = self.js(expression)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out after %.0f s waiting for %s; console:\n  %s"
                             % (timeout, what, "\n  ".join(self.console()[-30:])))

    def screenshot(self, path):
        data = self.cdp("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(id, x, y)] in CSS pixels."""
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"id": i, "x": x, "y": y} for (i, x, y) in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, x, y)])
        time.sleep(0.15)
        self.touch("touchEnd", [])

    def close(self):
        try:
            self._http("DELETE", "/session/" + self.session)
        except Exception:
            pass
        self.driver.terminate()
        self.driver.wait()
