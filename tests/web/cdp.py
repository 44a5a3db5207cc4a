"""A small client of Chromium's DevTools protocol, for the browser tests and
the benchmark: a private loopback server for the page, a headless chromium
on a free debugging port, pages with their own storage, input, pixels.

Debian's python3-websocket only: it runs on Debian 12 and 13 without npm.
Every wait polls against a deadline and fails with a message; the server and
chromium end with the process that started them (close(), or atexit)."""

import atexit
import base64
import http.server
import json
import os
import queue
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websocket

CHROMIUM = os.environ.get("CHROMIUM", "chromium")


class Failure(Exception):
    """A check that did not hold: the test fails with this message."""


def poll(seconds, what, fn, step=0.02):
    """Calls fn until it returns a true value, which is returned; fails with
    'what' (or what it returns, if callable) once the deadline passes first."""
    end = time.monotonic() + seconds
    while True:
        got = fn()
        if got:
            return got
        if time.monotonic() > end:
            raise Failure(f"{what() if callable(what) else what} (waited {seconds} s)")
        time.sleep(step)


def quiet_env():
    """The environment without anything that leads to a display or a session
    bus: headless chromium needs none, and must never reach the user's."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                 "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY", "XDG_SESSION_TYPE"):
        env.pop(name, None)
    return env


# --- the page's server ---

class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
        ".json": "application/json", ".webmanifest": "application/manifest+json",
        ".png": "image/png", ".svg": "image/svg+xml", ".css": "text/css", ".txt": "text/plain",
        "": "application/octet-stream",
    }

    def log_message(self, *args):
        pass


class Server:
    """Serves a folder on 127.0.0.1 at a free port, from a thread of this
    process; stop() closes the socket, so the page's next fetch fails."""

    def __init__(self, folder):
        handler = lambda *a, **k: _Handler(*a, directory=folder, **k)  # noqa: E731
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        atexit.register(self.stop)

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


# --- chromium ---

def chromium_args(profile, headless=True):
    """The flags every run uses: no sandbox only as root (it cannot start
    there otherwise); nothing that reaches for the network at start."""
    args = [f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
            "--disable-gpu", "--disable-quic", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-extensions",
            "--disable-default-apps", "--password-store=basic", "--use-mock-keychain",
            "--disable-features=Translate,MediaRouter,OptimizationHints"]
    if headless:
        args += ["--headless", "--remote-debugging-port=0"]
    if os.geteuid() == 0:
        args.append("--no-sandbox")
    return args


def _end_on_term(signum, frame):
    # A TERM (timeout's, say) ends the process through exit, so that atexit
    # stops chromium and the servers: by default Python would just die.
    sys.exit(128 + signum)


class Browser:
    """One headless chromium and one DevTools connection to it; pages are
    sessions on that connection (flattened targets)."""

    def __init__(self, extra=()):
        if threading.current_thread() is threading.main_thread():
            for sig in (signal.SIGTERM, signal.SIGHUP):
                if signal.getsignal(sig) == signal.SIG_DFL:
                    signal.signal(sig, _end_on_term)
        self.profile = tempfile.mkdtemp(prefix="quintap-chromium.")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.proc = subprocess.Popen([CHROMIUM, *chromium_args(self.profile), *extra, "about:blank"],
                                     env=quiet_env(), stdout=self.log, stderr=self.log,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        atexit.register(self.close)
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def ready():
            if self.proc.poll() is not None:
                raise Failure(f"chromium ended at start with status {self.proc.returncode}: {self.tail()}")
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
                return lines if len(lines) >= 2 and lines[1] else None
            except FileNotFoundError:
                return None
        port, path = poll(30, "chromium did not open its debugging port", ready)[:2]
        self.version = None
        # No Origin header: chromium refuses a socket whose origin it does not know.
        self.ws = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=30,
                                              suppress_origin=True, enable_multithread=True)
        self.ws.settimeout(None)
        self.next_id = 0
        self.lock = threading.Lock()
        self.waiting = {}
        self.sessions = {}
        self.browser_events = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.version = self.call("Browser.getVersion")["product"]

    def tail(self):
        try:
            with open(os.path.join(self.profile, "chromium.log"), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def _read(self):
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except Exception:  # closed: wake every waiter
                for q in list(self.waiting.values()):
                    q.put({"error": {"message": "the DevTools connection closed"}})
                return
            if "id" in msg:
                q = self.waiting.pop(msg["id"], None)
                if q:
                    q.put(msg)
            else:
                page = self.sessions.get(msg.get("sessionId"))
                if page:
                    page._event(msg["method"], msg.get("params", {}))
                else:
                    self.browser_events.append(msg)

    def call(self, method, session=None, timeout=30, **params):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
            q = queue.Queue()
            self.waiting[mid] = q
            msg = {"id": mid, "method": method, "params": params}
            if session:
                msg["sessionId"] = session
            self.ws.send(json.dumps(msg))
        try:
            got = q.get(timeout=timeout)
        except queue.Empty:
            self.waiting.pop(mid, None)
            raise Failure(f"no answer from chromium to {method} within {timeout} s")
        if "error" in got:
            raise Failure(f"{method}: {got['error'].get('message')}")
        return got.get("result", {})

    def new_page(self, width=240, height=460, scale=1, context=None):
        """A page of its own (its own storage, unless a context is shared) at a
        pinned viewport."""
        if context is None:
            context = self.call("Target.createBrowserContext", disposeOnDetach=True)["browserContextId"]
        target = self.call("Target.createTarget", url="about:blank", browserContextId=context)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, target, session, context)
        self.sessions[session] = page
        page.start(width, height, scale)
        return page

    def close(self):
        if self.proc and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(5)
            except (subprocess.TimeoutExpired, ProcessLookupError):
                pass
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
        if self.profile:
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None


# --- a page ---

# What the page reports on its own, injected before its scripts: CSP
# violations become console errors, which the watch below collects.
WATCH_SCRIPT = """
document.addEventListener('securitypolicyviolation', e =>
  console.error('CSP violation: ' + e.violatedDirective + ' blocked ' + e.blockedURI));
"""


class Page:
    def __init__(self, browser, target, session, context):
        self.browser, self.target, self.session, self.context = browser, target, session, context
        self.errors = []
        self.handlers = {}
        self.loaded = threading.Event()

    def call(self, method, timeout=30, **params):
        return self.browser.call(method, session=self.session, timeout=timeout, **params)

    def on(self, event, fn):
        self.handlers.setdefault(event, []).append(fn)

    def _event(self, method, params):
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.errors.append(f"console.{params['type']}: {text}")
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.errors.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            e = params["entry"]
            self.errors.append(f"log ({e.get('source')}): {e.get('text')} {e.get('url', '')}".strip())
        elif method == "Page.loadEventFired":
            self.loaded.set()
        for fn in self.handlers.get(method, []):
            fn(params)

    def start(self, width, height, scale):
        for domain in ("Page", "Runtime", "Log"):
            self.call(f"{domain}.enable")
        self.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_SCRIPT)
        self.viewport(width, height, scale)

    def viewport(self, width, height, scale=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)

    def goto(self, url, seconds=20):
        self.loaded.clear()
        got = self.call("Page.navigate", url=url)
        if got.get("errorText"):
            raise Failure(f"{url} did not load: {got['errorText']}")
        poll(seconds, f"{url}: no load event", self.loaded.is_set)

    def reload(self, seconds=20):
        self.loaded.clear()
        self.call("Page.reload", ignoreCache=False)
        poll(seconds, "the reload fired no load event", self.loaded.is_set)

    def eval(self, expr, timeout=30):
        got = self.call("Runtime.evaluate", timeout=timeout, expression=expr, returnByValue=True,
                        awaitPromise=True)
        if "exceptionDetails" in got:
            d = got["exceptionDetails"]
            raise Failure(f"evaluating {expr[:60]!r}: {d.get('exception', {}).get('description', d.get('text'))}")
        return got["result"].get("value")

    def close(self):
        try:
            self.browser.call("Target.closeTarget", targetId=self.target, timeout=10)
        except Failure:
            pass
        self.browser.sessions.pop(self.session, None)

    # --- input, in CSS pixels of the viewport ---

    def mouse(self, kind, x, y, buttons=1):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=buttons if kind != "mouseReleased" else 0, clickCount=1)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y, 0)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def touch(self, points):
        """Touches the points (x, y) at once, then lifts them all."""
        pts = [{"x": x, "y": y, "id": i, "radiusX": 2, "radiusY": 2, "force": 1}
               for i, (x, y) in enumerate(points)]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=pts)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    # --- pixels ---

    def screenshot(self, x, y, w, h):
        """The composited page in an area of CSS pixels, as rows of (r, g, b)
        in device pixels."""
        got = self.call("Page.captureScreenshot", format="png", captureBeyondViewport=False,
                        clip={"x": x, "y": y, "width": w, "height": h, "scale": 1})
        return decode_png(base64.b64decode(got["data"]))


def decode_png(data):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG (what chromium writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is no PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure(f"unexpected PNG format: depth {depth}, colour type {colour}")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for r in range(height):
        f = raw[r * (stride + 1)]
        line = bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, bpp)])
        prev = line
    return rows
