"""The game's page as the browser tests see it: where its places lie in the
viewport (the layout of tests/harness.sh, in the game's logical pixels,
mapped through the canvas's rectangle), what the canvas shows there, and a
log of what it showed over time."""

import os
import re

from cdp import Failure, poll

HERE = os.path.dirname(os.path.abspath(__file__))
TITLE = "Quintap Ver.1.00"
GREY, RED, BLUE, WHITE, YELLOW, GREEN, BLACK = (
    "bebebe", "ff0000", "0000ff", "ffffff", "ffff00", "00ff00", "000000")


def _layout():
    """The places of tests/harness.sh, read from it: one copy of the layout."""
    text = open(os.path.join(HERE, "..", "harness.sh")).read()

    def centre(name):
        m = re.search(name + r"\(\) \{ screen (\d+) (\d+); \}", text)
        if not m:
            raise Failure(f"tests/harness.sh has no {name}")
        return int(m.group(1)), int(m.group(2))

    def area(name):
        m = re.search(name + r"\(\) \{ screen_area (\d+) (\d+) (\d+) (\d+); \}", text)
        if not m:
            raise Failure(f"tests/harness.sh has no {name}")
        return tuple(int(v) for v in m.groups())

    menus = dict(re.findall(r"(\w+)_MENU=(\d+)", text))
    places = {f"c{i}": (40 + 40 * (i % 5), 90 + 40 * (i // 5)) for i in range(25)}
    for k in range(5):
        places[f"com{k}"] = (27 + 15 * k, 57)
        places[f"you{k}"] = (212 - 15 * k, 282)
    places.update(com=(207, 52), you=(32, 287), start=centre("start_button"),
                  new_game=centre("new_game_button"), exit=centre("exit_button"))
    areas = {"banner": area("banner_area"), "start_text": area("start_area"),
             "level_title": area("level_title_area"), "level_label": area("level_label_area")}
    return places, areas, {k.lower(): int(v) for k, v in menus.items()}


PLACES, AREAS, MENUS = _layout()
# The cells' centres checked against the formula in harness.sh, once.
assert "cell() { screen $((40 + 40 * ($1 % 5))) $((90 + 40 * ($1 / 5))); }" in open(
    os.path.join(HERE, "..", "harness.sh")).read(), "tests/harness.sh changed the board's layout"

# In the page: the canvas's colours at logical points, and per area a count of
# pixels near a colour and a checksum, with the page's clock. Defined once a
# document; the canvas is read, not the screen: fast enough to log a round.
SAMPLER = r"""
(window.__quintapSample || (window.__quintapSample = (points, areas) => {
  const c = document.getElementById('game');
  if (!c) return null;
  const g = c.getContext('2d');
  const k = c.width / 240, hex = d => [0, 1, 2].map(i => d[i].toString(16).padStart(2, '0')).join('');
  const out = {t: performance.now(), v: {}};
  for (const [name, x, y] of points) {
    out.v[name] = hex(g.getImageData(Math.floor((x + 0.5) * k), Math.floor((y + 0.5) * k), 1, 1).data);
  }
  for (const [name, x, y, w, h, colour] of areas) {
    const d = g.getImageData(Math.round(x * k), Math.round(y * k), Math.round(w * k), Math.round(h * k)).data;
    const want = [0, 2, 4].map(i => parseInt(colour.substr(i, 2), 16));
    let n = 0, sum = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (Math.abs(d[i] - want[0]) <= 40 && Math.abs(d[i + 1] - want[1]) <= 40 && Math.abs(d[i + 2] - want[2]) <= 40) n++;
      sum = (sum * 31 + d[i] * 7 + d[i + 1] * 3 + d[i + 2]) % 1000000007;
    }
    out.v[name] = Math.round(n / (k * k));  // in logical pixels
    out.v[name + '#'] = sum;
  }
  return out;
}))
"""


def near(got, want, tol=16):
    """Close enough: each channel within tol (the cells' gradient leaves a little)."""
    if not isinstance(got, str) or len(got) != 6:
        return False
    return all(abs(int(got[i:i + 2], 16) - int(want[i:i + 2], 16)) <= tol for i in (0, 2, 4))


class Game:
    """The game in one page: open it, press its places, read and log what it shows."""

    WATCHED = [n for n in PLACES if n not in ("start", "new_game", "exit")]
    # Areas counted for a colour: the banner's green text, dark text on Start!,
    # on the level menu's title (dimmed while locked) and the computer's level.
    WATCHED_AREAS = [("banner", GREEN), ("start_text", BLACK), ("level_title", BLACK), ("level_label", BLACK)]

    def __init__(self, page, url):
        self.page, self.url = page, url
        self.log = []   # (page ms, {name: value}) at every change seen
        self.last = None

    def open(self, seconds=20):
        self.page.goto(self.url, seconds)
        self.wait_ready(seconds)
        return self

    def wait_ready(self, seconds=20):
        poll(seconds, "the page shows no canvas #game", lambda: self.page.eval(
            "!!document.getElementById('game')"))
        self.wait(lambda s: s["banner"] >= 8, seconds, "no ready banner (green text on the message line)")

    def rect(self):
        return self.page.eval("(() => { const r = document.getElementById('game').getBoundingClientRect();"
                              " return [r.left, r.top, r.width, r.height]; })()")

    def at(self, name_or_xy):
        """The viewport point (CSS pixels) of a place or a logical point."""
        x, y = PLACES[name_or_xy] if isinstance(name_or_xy, str) else name_or_xy
        left, top, w, h = self.rect()
        return left + x * w / 240, top + y * h / 460

    def press(self, place, release=True):
        x, y = self.at(place)
        self.page.mouse("mouseMoved", x, y, 0)
        self.page.mouse("mousePressed", x, y)
        if release:
            self.page.mouse("mouseReleased", x, y)

    def sample(self):
        points = [[n, *PLACES[n]] for n in self.WATCHED]
        areas = [[n, *AREAS[n], colour] for n, colour in self.WATCHED_AREAS]
        got = self.page.eval(f"{SAMPLER}({points!r}, {areas!r})")
        if got is None:
            raise Failure("the page has no canvas #game")
        state = got["v"]
        if state != self.last:
            self.log.append((got["t"], state))
            self.last = state
        return state

    def now(self):
        return self.page.eval("performance.now()")

    def wait(self, cond, seconds, what):
        """Samples until cond(state) holds; the state then."""
        return poll(seconds, what, lambda: (lambda s: s if cond(s) else None)(self.sample()), step=0.01)

    def watch(self, seconds):
        """Logs what the canvas shows for that long."""
        end = self.now() + seconds * 1000
        while self.now() < end:
            self.sample()

    def changes(self, name, since=0, until=float("inf")):
        """(ms, value) for each change of name in the log within (since, until)."""
        out, prev = [], None
        for t, s in self.log:
            v = s.get(name)
            if v != prev and prev is not None and since < t < until:
                out.append((t, v))
            prev = v
        return out

    def claims(self, since=0, until=float("inf")):
        """The times cells turned the computer's blue (from white: a blink, no claim)."""
        out, prev = [], {}
        for t, s in self.log:
            for i in range(25):
                v = s[f"c{i}"]
                p = prev.get(i)
                if since < t < until and near(v, BLUE) and p is not None and not near(p, BLUE) and not near(p, WHITE):
                    out.append((t, i))
                prev[i] = v
        return out

    def start_armed(self, s):
        return s["start_text"] > 5
