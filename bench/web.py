"""The page's benchmark in headless chromium: the game against a floor page
(bench/web/floor.*: plain JavaScript, the same canvas, one 250 ms timer),
interleaved run by run in one chromium, each load in a fresh browser context
(a first visit: no service worker, no cache), after one load of each
not counted. Prints one markdown table,
median and range per figure; asserts nothing.
Usage: web.py GAME_FOLDER FLOOR_FOLDER RUNS SECONDS"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402
from game import YELLOW, Game  # noqa: E402

# Counts every timer and animation-frame callback the page's own code gets,
# installed before its scripts run.
COUNTER = r"""
(() => {
  const counts = window.__wakeups = {timer: 0, frame: 0};
  const wrap = (name, kind) => {
    const real = window[name];
    window[name] = function (fn, ...rest) {
      if (typeof fn !== 'function') return real.call(this, fn, ...rest);
      return real.call(this, function (...a) { counts[kind]++; return fn.apply(this, a); }, ...rest);
    };
  };
  wrap('setTimeout', 'timer');
  wrap('setInterval', 'timer');
  wrap('requestAnimationFrame', 'frame');
})();
"""

# Press-to-paint: from the press's event time to the first animation frame
# that begins after the canvas changed at the pressed point.
LATENCY = r"""
((x, y) => {
  const c = document.getElementById('game'), g = c.getContext('2d'), k = c.width / 240;
  const read = () => g.getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data.join();
  const before = read();
  window.__latency = null;
  let t0 = null;
  addEventListener('pointerdown', e => { t0 = e.timeStamp; }, {capture: true, once: true});
  const check = () => {
    if (t0 !== null && read() !== before) { window.__latency = performance.now() - t0; return; }
    requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})
"""

WASM_MEMORY = r"""
(() => {
  for (const o of [globalThis.Module, globalThis]) {
    if (!o) continue;
    for (const k of ['wasmMemory', 'HEAP8', 'HEAPU8']) {
      const v = o[k];
      if (v instanceof WebAssembly.Memory) return v.buffer.byteLength;
      if (v && v.buffer instanceof ArrayBuffer) return v.buffer.byteLength;
    }
  }
  return (window.__wasmMemories || []).reduce((s, m) => s + m.buffer.byteLength, 0);
})()
"""

# Catches the module's memory however the glue keeps it (exported or made
# in js): every WebAssembly.Memory made and every instance's exported one.
MEMORY_SPY = r"""
(() => {
  const mems = window.__wasmMemories = [];
  const RealMemory = WebAssembly.Memory;
  WebAssembly.Memory = function (d) { const m = new RealMemory(d); mems.push(m); return m; };
  WebAssembly.Memory.prototype = RealMemory.prototype;
  const keep = r => { const i = r.instance || r; for (const v of Object.values(i.exports || {}))
                        if (v instanceof RealMemory && !mems.includes(v)) mems.push(v); return r; };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const real = WebAssembly[name];
    if (real) WebAssembly[name] = (...a) => real.apply(WebAssembly, a).then(keep);
  }
})();
"""


def live_heap(page):
    """The JS heap in use after a full collection: what the page keeps, not
    what it has yet to collect."""
    page.call("HeapProfiler.collectGarbage")
    return metrics(page)["JSHeapUsedSize"] / 1024


def metrics(page):
    return {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}


def open_page(browser, url):
    page = browser.new_page(240, 460, 1)
    page.call("Performance.enable", timeDomain="timeTicks")
    page.call("HeapProfiler.enable")
    page.call("Page.addScriptToEvaluateOnNewDocument", source=COUNTER + MEMORY_SPY)
    page.goto(url)
    return page


def first_frame(page):
    return cdp.poll(10, "no first contentful paint", lambda: page.eval(
        "(e => e && e.startTime)(performance.getEntriesByName('first-contentful-paint')[0])"))


def quiet(page, seconds):
    """CPU of the page's main thread (ms per second) and its timer and frame
    callbacks (per second) over SECONDS of doing what it does."""
    m0, w0, t0 = metrics(page), page.eval("({...__wakeups})"), time.monotonic()
    time.sleep(seconds)
    m1, w1, t1 = metrics(page), page.eval("({...__wakeups})"), time.monotonic()
    span = t1 - t0
    return {"cpu": (m1["TaskDuration"] - m0["TaskDuration"]) * 1000 / span,
            "script": (m1["ScriptDuration"] - m0["ScriptDuration"]) * 1000 / span,
            "wakeups": (w1["timer"] - w0["timer"] + w1["frame"] - w0["frame"]) / span}


def latency(page, at, presses=8):
    got = []
    for i in range(presses):
        lx, ly = 40 + 40 * (i % 5), 90 + 40 * (i // 5 % 5)
        x, y = at((lx, ly))
        page.eval(f"{LATENCY}({lx}, {ly})")
        page.mouse("mouseMoved", x, y, 0)
        page.mouse("mousePressed", x, y)
        page.mouse("mouseReleased", x, y)
        got.append(cdp.poll(3, "a press did not paint", lambda: page.eval("window.__latency")))
        time.sleep(0.3)
    return statistics.median(got)


def floor_run(browser, url, seconds):
    page = open_page(browser, url + "floor.html")
    out = {"first frame": first_frame(page)}
    time.sleep(1)
    out["js heap"] = live_heap(page)
    out["wasm"] = 0
    idle = quiet(page, seconds)
    game = Game(page, url)
    out["latency"] = latency(page, game.at)
    page.eval("floorBlink(true)")
    blink = quiet(page, seconds)
    page.close()
    return out, idle, blink


def game_run(browser, url, seconds):
    page = open_page(browser, url)
    out = {"first frame": first_frame(page)}
    game = Game(page, url)
    game.wait_ready()
    time.sleep(1)
    out["js heap"] = live_heap(page)
    out["wasm"] = page.eval(WASM_MEMORY) / 1024
    idle = quiet(page, seconds)
    out["latency"] = latency(page, game.at)
    game.press("new_game")
    # Game over at Beginner: five rounds the computer wins; Start! each time it is armed.
    for k in range(5):
        game.wait(game.start_armed, 15, f"Start! not armed for round {k + 1}")
        game.press("start")
        game.wait(lambda s: s[f"com{k}"] == YELLOW, 20, f"the computer did not win round {k + 1}")
    time.sleep(1)
    blink = quiet(page, seconds)
    page.close()
    return out, idle, blink


def gz(folder):
    total = 0
    for root, _, files in os.walk(folder):
        for f in files:
            with open(os.path.join(root, f), "rb") as fh:
                total += len(gzip.compress(fh.read(), 9, mtime=0))
    return total / 1024


def main():
    game_dir, floor_dir, runs, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    game_server, floor_server = cdp.Server(game_dir), cdp.Server(floor_dir)
    browser = cdp.Browser()
    rows = {}
    # One load of each first, not counted: chromium's own first start of a renderer and a wasm compiler.
    for run, url in ((floor_run, floor_server.url), (game_run, game_server.url)):
        run(browser, url, 1)
    for r in range(runs):
        for name, run, url in (("floor", floor_run, floor_server.url), ("game", game_run, game_server.url)):
            out, idle, blink = run(browser, url, seconds)
            for k, v in out.items():
                rows.setdefault(k, {}).setdefault(name, []).append(v)
            for phase, q in (("before Start!", idle), ("blinking", blink)):
                for k, v in q.items():
                    rows.setdefault(f"{k} {phase}", {}).setdefault(name, []).append(v)
            print(f"run {r + 1}/{runs} {name}: " + ", ".join(
                f"{k} {v[name][-1]:.2f}" for k, v in rows.items()), file=sys.stderr)
    browser.close()
    units = {"first frame": "ms", "js heap": "KiB", "wasm": "KiB", "latency": "ms",
             "cpu": "ms/s", "script": "ms/s", "wakeups": "/s"}
    names = {"first frame": "navigation to first frame", "js heap": "JS heap in use after a collection",
             "wasm": "wasm memory", "latency": "press to paint", "cpu": "main-thread CPU",
             "script": "script time", "wakeups": "timer and frame callbacks"}
    print(f"\n{browser.version}, {runs} interleaved runs, {seconds:g} s windows; median (range)\n")
    print("| figure | floor | game | game / floor |")
    print("|---|---|---|---|")

    def cell(v):
        return f"{statistics.median(v):.2f} ({min(v):.2f}-{max(v):.2f})"
    for key, per in rows.items():
        base = key.split(" before")[0].split(" blinking")[0]
        label = names.get(base, base) + key[len(base):] + f", {units.get(base, '')}"
        f, g = statistics.median(per["floor"]), statistics.median(per["game"])
        ratio = f"{g / f:.2f}" if f > 0 else "-"
        print(f"| {label} | {cell(per['floor'])} | {cell(per['game'])} | {ratio} |")
    fz, gzs = gz(floor_dir), gz(game_dir)
    print(f"| whole page gzipped (each file -9), KiB | {fz:.1f} | {gzs:.1f} | {gzs / fz:.2f} |")


if __name__ == "__main__":
    main()
