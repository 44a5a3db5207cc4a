"""The browser tests: what the web backend adds to the game (the headless
tests cover the game itself). Each test_* function gets a Context (run.py):
pages of a shared headless chromium, a private server of the page; every page
must end without a console error, an exception or a CSP violation."""

import os
import shutil
import statistics
import tempfile
import time
import urllib.error
import urllib.request

from cdp import Failure, poll
from game import BLUE, GREY, MENUS, RED, TITLE, WHITE, YELLOW, near

# width, height, device scale, name: the viewports a player meets.
VIEWPORTS = [
    (240, 460, 1, "exactly the game's size"),
    (200, 300, 1, "smaller than the game"),
    (1280, 800, 1, "a laptop"),
    (240, 460, 2, "the game's size at scale 2"),
    (393, 851, 2.75, "a phone"),
]


def check(ok, message):
    if not ok:
        raise Failure(message)


def test_layout(ctx):
    """Title, size, fit: scaled to the largest size that fits, centred, the
    backing store at the device's pixels, nothing to scroll."""
    for w, h, scale, name in VIEWPORTS:
        try:
            game = ctx.game(w, h, scale)
        except Failure as e:
            raise Failure(f"{name} ({w} x {h} at scale {scale}): {e}")
        page = game.page
        check(page.eval("document.title") == TITLE, f"{name}: title {page.eval('document.title')!r}")
        left, top, cw, ch = game.rect()
        # The largest scale that fits, in the page's steps (twentieths, and
        # whole device pixels where that costs less than a tenth), centred to
        # a few pixels; the game's shape kept.
        best, k = min(w / 240, h / 460), cw / 240
        got = (left, top, cw, ch)
        check(abs(ch - 460 * k) <= 1 and cw <= w + 0.5 and ch <= h + 0.5 and k >= 0.9 * best - 0.05,
              f"{name} ({w} x {h}): the canvas is {cw:g} x {ch:g}, not the largest 240 x 460 that fits "
              f"(scale {k:.3f} of {best:.3f})")
        check(abs(left - (w - cw) / 2) <= 4 and abs(top - (h - ch) / 2) <= 4,
              f"{name} ({w} x {h}): the canvas at {fmt(got)} is not centred")
        if (w, h) == (240, 460):
            check(got == (0, 0, 240, 460), f"{name}: the canvas is at {fmt(got)}, not 0 0 240 460")
        store = page.eval("(c => [c.width, c.height])(document.getElementById('game'))")
        check(abs(store[0] - cw * scale) <= 1 and abs(store[1] - ch * scale) <= 1,
              f"{name}: backing store {store[0]} x {store[1]} for {cw:g} x {ch:g} CSS pixels at scale {scale}")
        scroll = page.eval("[document.documentElement.scrollWidth, document.documentElement.scrollHeight]")
        check(scroll[0] <= w and scroll[1] <= h, f"{name}: the page scrolls ({scroll[0]} x {scroll[1]})")
        # On the screen, not only in the canvas: the places where the layout puts them.
        state = game.sample()
        for place in ("c0", "c12", "c24", "com", "you"):
            x, y = game.at(place)
            shot = "%02x%02x%02x" % page.screenshot(x - 0.5, y - 0.5, 1, 1)[0][0]
            check(near(shot, state[place], 12), f"{name}: the screen shows #{shot} at {place} "
                  f"({x:.0f}, {y:.0f}), the canvas #{state[place]}")


def fmt(r):
    return " ".join(f"{v:g}" for v in r)


def test_press(ctx):
    """A mouse press takes a cell at once (before the release) and a second
    press gives it back, at the game's size and scaled up."""
    for w, h, scale, name in (VIEWPORTS[0], VIEWPORTS[2]):
        game = ctx.game(w, h, scale)
        pressed = game.now()
        game.press("c12", release=False)
        game.wait(lambda s: near(s["c12"], RED), 2, lambda: f"{name}: a press left the middle cell #{game.last['c12']}, not red")
        x, y = game.at("c12")
        game.page.mouse("mouseReleased", x, y)
        game.press("c12")
        game.wait(lambda s: near(s["c12"], GREY), 2,
                  lambda: f"{name}: a second press left the middle cell #{game.last['c12']}, not the neutral grey")
        changed = [n for n in game.WATCHED if n != "c12" and game.changes(n, pressed)]
        check(not changed, f"{name}: a press on the middle cell changed {changed}")


def test_touch(ctx):
    """A tap takes a cell once (no emulated mouse press after it gives it
    back); two fingers at once take two cells."""
    game = ctx.game(240, 460, 2, touch=True)
    page = game.page
    page.touch([game.at("c6")])
    game.wait(lambda s: near(s["c6"], RED), 2, lambda: f"a tap left the cell #{game.last['c6']}, not red")
    taken = game.log[-1][0]
    game.watch(0.5)
    check(not game.changes("c6", taken), f"the tapped cell changed again after the tap: {game.changes('c6', taken)}")
    page.touch([game.at("c6")])
    game.wait(lambda s: near(s["c6"], GREY), 2, lambda: f"a second tap left the cell #{game.last['c6']}, not the neutral grey")
    page.touch([game.at("c7"), game.at("c18")])
    game.wait(lambda s: near(s["c7"], RED) and near(s["c18"], RED), 2,
              lambda: f"two fingers at once left the cells #{game.last['c7']} and #{game.last['c18']}, not both red")
    scrolled = page.eval("[scrollX, scrollY, visualViewport.scale]")
    check(scrolled == [0, 0, 1], f"the touches moved the page: scroll and zoom {scrolled}")


def test_sharp(ctx):
    """Every edge on a device pixel, along a row across the cells' bevels, a
    column down them and a row across the score squares. At scales 2 and 3
    each device pixel matches a neighbour (the rest of its logical pixel);
    at 1.25 and 1.5, where a logical pixel takes one device pixel or two,
    each is within 8 of a colour the scale-1 picture has there (a gradient
    step apart at most): a blended edge is neither."""
    flat = ctx.game(240, 460, 1)
    lines = ((10, 89, 220, 1, "a row across the cells"), (39, 60, 1, 220, "a column down the cells"),
             (10, 281, 220, 1, "a row across the player's squares"))
    palettes = [{p for row in flat.page.screenshot(x - 1, y - 1, w + 2, h + 2) for p in row} for x, y, w, h, _ in lines]
    for scale in (2, 3, 1.25, 1.5):
        game = ctx.game(240, 460, scale)
        for (x, y, w, h, what), palette in zip(lines, palettes):
            rows = game.page.screenshot(x, y, w, h)
            line = rows[0] if h == 1 else [r[0] for r in rows]
            if scale == int(scale):
                bad = [i for i in range(1, len(line) - 1)
                       if all(max(abs(a - b) for a, b in zip(line[i], line[j])) > 6 for j in (i - 1, i + 1))]
            else:
                bad = [i for i, p in enumerate(line) if all(max(abs(a - b) for a, b in zip(p, q)) > 8 for q in palette)]
            check(not bad, f"{what} at scale {scale}: {len(bad)} blended device pixels, the first at {bad[:1]}: "
                  + " ".join("#%02x%02x%02x" % line[i] for i in bad[:6]))


def play_until_lost(game, seconds=20):
    """Start!, and the computer's first point at Beginner; returns Start!'s moment."""
    started = game.now()
    game.press("start")
    game.wait(lambda s: near(s["com0"], YELLOW), seconds,
              "the computer never scored at Beginner: its first score square did not turn yellow")
    return started


def test_round(ctx):
    """A round on the page's clock: the countdown about a second a step, the
    computer's claims a quarter second apart, its won line blinking in unison
    with its new score square."""
    game = ctx.game(240, 460, 1)
    started = play_until_lost(game)
    won = game.log[-1][0]
    banners = [t for t, _ in game.changes("banner#", started)]
    check(len(banners) >= 4, f"{len(banners)} banner changes from Start! to the win, not the countdown's four")
    steps = [round(b - a) for a, b in zip(banners, banners[1:4])]
    check(all(700 <= s <= 1300 for s in steps), f"the countdown stepped after {steps} ms, not about a second")
    claims = [t for t, _ in game.claims(started, won + 1)]
    gaps = [round(b - a) for a, b in zip(claims, claims[1:])]
    check(len(claims) >= 3, f"{len(claims)} claims before the computer won")
    check(min(gaps) >= 150 and 200 <= statistics.median(gaps) <= 300,
          f"the computer's claims came {gaps} ms apart, not a quarter second")
    # The blink: every cell that turns white, with the score square, in unison.
    game.watch(2.2)
    blinking = [n for n in game.WATCHED if n.startswith("c") and any(near(v, WHITE) for _, v in game.changes(n, won - 1))]
    check(len(blinking) >= 5, f"{len(blinking)} cells blink after the win ({blinking}), not a line of five")
    lead = game.changes(blinking[0], won - 1)
    check(len(lead) >= 3, f"{blinking[0]} changed {len(lead)} times in 2.2 s: it does not blink")
    check(all(near(v, WHITE) or near(v, BLUE) for _, v in lead), f"{blinking[0]} blinks through other colours: {lead}")
    gaps = [round(b[0] - a[0]) for a, b in zip(lead, lead[1:])]
    check(all(400 <= g <= 600 for g in gaps), f"{blinking[0]} changed after {gaps} ms, not every half second")
    # In unison: each of the lead's changes painted with the others' (the same sample, or 30 ms).
    for name in blinking[1:] + ["com0"]:
        other = [t for t, _ in game.changes(name, lead[0][0] - 30)]
        check(all(any(abs(t - u) <= 30 for u in other) for t, _ in lead[:-1]),
              f"{name} is out of phase with {blinking[0]}: {[round(t) for t in other]} against {[round(t) for t, _ in lead]}")


def test_new_game(ctx):
    """New Game after a lost round: the score squares grey, nothing blinks,
    a banner shows, Start! and the level menu armed again."""
    game = ctx.game(240, 460, 1)
    play_until_lost(game)
    game.watch(0.6)
    pressed = game.now()
    game.press("new_game")
    squares = [f"{side}{k}" for side in ("com", "you") for k in range(5)]
    game.wait(lambda s: all(near(s[n], GREY) for n in squares), 2,
              lambda: f"the score squares are not all grey after New Game: {[game.last[n] for n in squares]}")
    game.watch(1.5)
    late = pressed + 300
    still = [n for n in game.WATCHED if any(near(v, WHITE) for _, v in game.changes(n, late))]
    check(not still, f"still blinking after New Game: {still}")
    check(game.changes("banner#", pressed), "the banner did not change after New Game")
    s = game.last
    check(s["banner"] >= 8 and game.start_armed(s) and s["level_title"] > 5,
          f"after New Game: banner {s['banner']} green pixels, Start! {s['start_text']} and the level menu "
          f"{s['level_title']} dark ones")


def menu_choose(game, menu, index, count):
    """Opens the menu of the bar whose title lies at x MENU and presses its
    item INDEX of COUNT in the list that opens in the page."""
    game.press((menu, 12))
    items = poll(3, f"the menu at x {menu} did not open", lambda: page_menu(game.page))
    check(len(items) == count, f"the menu at x {menu} lists {len(items)} items, not {count}")
    game.page.click(*items[index])
    poll(3, "the menu list stayed open after a choice", lambda: not page_menu(game.page))


def page_menu(page):
    """The centres of the open menu list's items (none while it is closed)."""
    return page.eval("""[...document.querySelectorAll('[role=menu]')].filter(m => m.getClientRects().length)
      .flatMap(m => [...m.querySelectorAll('button')]).map(b => b.getBoundingClientRect())
      .map(r => [r.left + r.width / 2, r.top + r.height / 2])""")


def test_menu(ctx):
    """The menu lists open on a press on their title (before its release)
    and close on Escape, on a press outside, which goes no further (the cell
    under it stays as it was), and on a choice; each Game Level item names
    its level beside the computer's square, Beginner again as at the start."""
    game = ctx.game(240, 460, 1)
    page = game.page
    level = MENUS["level"]

    def open_list(what):
        game.press((level, 12), release=False)
        items = poll(3, f"{what}: a press on Game Level opened no menu list", lambda: page_menu(page))
        page.mouse("mouseReleased", *game.at((level, 12)))
        check(len(items) == 3, f"{what}: the Game Level list has {len(items)} items, not 3")
        return items

    def closed(what):
        poll(3, f"the menu list stayed open after {what}", lambda: not page_menu(page))

    start = game.sample()["level_label#"]
    open_list("Escape")
    page.call("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape", windowsVirtualKeyCode=27)
    page.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape", windowsVirtualKeyCode=27)
    closed("Escape")

    open_list("a press outside")
    x, y = game.at("c12")
    check(not page.eval(f"document.elementFromPoint({x}, {y}).closest('[role=menu]')"),
          "the menu list covers the middle cell: the press would not be outside it")
    pressed = game.now()
    game.press("c12")
    closed("a press outside it")
    game.watch(0.5)
    check(not game.changes("c12", pressed), f"the press that closed the list took the cell under it: "
          f"{game.changes('c12', pressed)}")
    game.press("c12")
    game.wait(lambda s: near(s["c12"], RED), 2, "a press after the list closed does not take the cell")
    game.press("c12")
    game.wait(lambda s: near(s["c12"], GREY), 2, "a second press does not give the cell back")

    seen = [start]
    for index, name in ((1, "Normal"), (2, "Expert"), (0, "Beginner")):
        page.click(*open_list(name)[index])
        closed(f"choosing {name}")
        want = start if name == "Beginner" else None
        label = game.wait(lambda s: s["level_label#"] == want if want else s["level_label#"] not in seen, 2,
                          f"choosing {name} did not change the level label beside the computer's square"
                          + (" back to the one at the start" if want else ""))
        seen.append(label["level_label#"])


def about(page):
    return page.eval("""(() => { const a = document.getElementById('about');
      const r = a.getBoundingClientRect();
      const t = [...a.querySelectorAll('*')].find(e => e.scrollHeight > e.clientHeight + 10) || a;
      const b = [...a.querySelectorAll('button')].find(e => /Close/.test(e.textContent));
      const br = b ? b.getBoundingClientRect() : null;
      return {hidden: a.hidden || getComputedStyle(a).display == 'none', rect: [r.left, r.top, r.width, r.height],
              text: a.textContent, scroll: t.scrollTop, scrollable: t !== a,
              box: (tr => [tr.left + tr.width / 2, tr.top + tr.height / 2])(t.getBoundingClientRect()),
              close: br ? [br.left + br.width / 2, br.top + br.height / 2] : null}; })()""")


# The About texts' font: the Japanese faces of Windows, Debian, other Linux
# systems and Android, macOS and iOS, newer Windows.
JAPANESE_FACES = ("MS Gothic", "IPAGothic", "Noto Sans CJK JP", "Hiragino Kaku Gothic ProN", "Yu Gothic")

# Each Japanese character of the About text drawn in the text's computed
# font, against a private-use code point no font has (U+E000): a character
# without a glyph draws that same box. Widths cannot tell them apart (both
# are a full em), the pixels can.
GLYPHS = r"""(() => {
  const t = document.getElementById('about-text'), cs = getComputedStyle(t);
  const size = Math.ceil(parseFloat(cs.fontSize) * 2);
  const g = new OffscreenCanvas(size, size).getContext('2d', {willReadFrequently: true});
  g.font = `${cs.fontStyle} ${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
  const image = ch => { g.clearRect(0, 0, size, size); g.fillText(ch, size / 4, size * 0.7);
    return g.getImageData(0, 0, size, size).data.filter((v, i) => i % 4 == 3).join(); };
  const japanese = [...new Set(t.textContent.match(/[\u3040-\u30ff\u4e00-\u9fff\uff01-\uff5e]/g) || [])];
  const box = image('\ue000'), images = japanese.map(image);
  return {family: cs.fontFamily, japanese: japanese.length, boxes: japanese.filter((c, i) => images[i] == box).join(''),
          distinct: new Set(images).size};
})()"""


def check_glyphs(page, what):
    """The About text's font lists the Japanese faces, and none of its
    Japanese characters shows as a box."""
    g = page.eval(GLYPHS)
    families = [f.strip().strip('"\'') for f in g["family"].split(",")]
    missing = [f for f in JAPANESE_FACES if f not in families]
    check(not missing, f"{what}: the text's font {g['family']} lacks the Japanese faces {missing}")
    check(g["japanese"] >= 20, f"{what}: the text has {g['japanese']} Japanese characters")
    # Boxes alike would also be one picture for many characters.
    check(not g["boxes"] and g["distinct"] > g["japanese"] / 2,
          f"{what}: {len(g['boxes'])} of its {g['japanese']} Japanese characters show as boxes "
          f"(the glyph of U+E000): {g['boxes'][:20]}; {g['distinct']} different pictures")


def test_about(ctx):
    """The About panel: both texts from the menu, beside the board where
    there is room and over it otherwise; its text scrolls; Close hides it;
    the game's clock goes on while it is open."""
    quintap = open(f"{ctx.source}/ui/about_quintap.txt", encoding="utf-8").read().split("\n")[0]
    widestudio = open(f"{ctx.source}/ui/about_widestudio.txt", encoding="utf-8").read().split("\n")[0]
    for w, h, wide in ((1280, 800, True), (1600, 460, True), (240, 460, False)):
        game = ctx.game(w, h, 1)
        page = game.page
        check(about(page)["hidden"], "the About panel shows before the menu was used")
        game.press("start")
        menu_choose(game, 120, 0, 2)
        a = poll(3, f"{w} x {h}: About... > Quintap showed no panel", lambda: (lambda a: a if not a["hidden"] else None)(about(page)))
        check(quintap in a["text"], f"the panel does not hold the Quintap text's first line {quintap!r}")
        check_glyphs(page, "the Quintap text")
        canvas = game.rect()
        overlap = not (a["rect"][0] >= canvas[0] + canvas[2] or a["rect"][0] + a["rect"][2] <= canvas[0])
        check(overlap != wide, f"{w} x {h}: the panel at {fmt(a['rect'])} "
              f"{'covers' if overlap else 'is not over'} the board at {fmt(canvas)}")
        # The clock goes on under it: the countdown's banners keep changing.
        t = game.now()
        game.watch(2.5)
        check(len(game.changes("banner#", t)) >= 2, "the countdown stopped while the About panel was open")
        check(a["scrollable"], "the panel's text does not scroll: it fits, or no element of it scrolls")
        page.call("Input.dispatchMouseEvent", type="mouseWheel", x=a["box"][0], y=a["box"][1], deltaX=0, deltaY=300)
        poll(2, "a mouse wheel over the text did not scroll it", lambda: about(page)["scroll"] > 0)
        check(a["close"], "the panel has no Close button")
        page.click(*a["close"])
        poll(2, "Close did not hide the panel", lambda: about(page)["hidden"])
        menu_choose(game, 120, 1, 2)
        a = poll(3, "About... > WideStudio showed no panel", lambda: (lambda a: a if not a["hidden"] else None)(about(page)))
        check(widestudio in a["text"], f"the panel does not hold the WideStudio text's first line {widestudio!r}")
        check_glyphs(page, "the WideStudio text")


def ended(page):
    return page.eval("(e => !!e && !e.hidden && getComputedStyle(e).display != 'none')(document.getElementById('ended'))")


def test_exit(ctx):
    """Exit in the middle of a battle ends the game: the end notice shows,
    the canvas stands still, a press does nothing; the notice plays again."""
    game = ctx.game(240, 460, 1)
    page = game.page
    t = game.now()
    game.press("start")
    # In the battle: the clock would go on claiming, the board takes presses.
    game.wait(lambda s: game.claims(t), 8, "the computer made no claim after Start!")
    game.press("exit")
    poll(2, "Exit did not show the end notice #ended", lambda: ended(page))
    stopped = game.now()
    game.watch(2.5)
    game.press("c12")
    # The notice may cover the board: a press straight at the canvas too,
    # on another cell (two presses on one would cancel out).
    x, y = game.at("c13")
    page.eval(f"""(c => ['pointerdown', 'pointerup'].forEach(t => c.dispatchEvent(new PointerEvent(t,
      {{bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0,
        buttons: t == 'pointerdown' ? 1 : 0, clientX: {x}, clientY: {y}}}))))(document.getElementById('game'))""")
    game.watch(0.5)
    moved = [n for n in game.WATCHED + ["banner#"] if game.changes(n, stopped + 50)]
    check(not moved, f"after Exit the canvas still changed: {moved}")
    again = page.eval("""(() => { const e = document.getElementById('ended');
      const b = e.querySelector('button, a, [role=button]');
      if (!b) return null; const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()""")
    check(again, "the end notice has no way to play again (no button or link)")
    page.loaded.clear()
    page.click(*again)
    game.last = None
    game.wait_ready(10)
    check(not ended(page), "the end notice stays after playing again")
    game.press("c12")
    game.wait(lambda s: near(s["c12"], RED), 2, "the game played again does not take a press")


def test_offline(ctx):
    """After a first visit the service worker keeps the page: with its
    server gone, a reload still plays."""
    server = ctx.server()
    game = ctx.game(240, 460, 1, url=server.url)
    page = game.page
    poll(10, "no service worker became active for the page", lambda: page.eval(
        "navigator.serviceWorker.getRegistration().then(r => !!(r && r.active && r.active.state == 'activated'))"))
    server.stop()
    try:
        urllib.request.urlopen(server.url, timeout=2)
        raise Failure("the page's server still answers after it was stopped")
    except (urllib.error.URLError, ConnectionError):
        pass
    game.last = None
    page.reload()
    game.wait_ready(10)
    game.press("c12")
    game.wait(lambda s: near(s["c12"], RED), 2, "the page reloaded offline does not take a press")


def test_update(ctx):
    """A new version on the server (another sw.js, another page.css): the
    next loads take it, the old version's cache goes."""
    folder = tempfile.mkdtemp(prefix="quintap-web-update.")
    try:
        shutil.copytree(ctx.folder, folder, dirs_exist_ok=True)
        server = ctx.server(folder)
        game = ctx.game(400, 460, 1, url=server.url)
        page = game.page
        poll(10, "no service worker became active for the page", lambda: page.eval(
            "navigator.serviceWorker.getRegistration().then(r => !!(r && r.active && r.active.state == 'activated'))"))
        old = page.eval("caches.keys()")
        with open(os.path.join(folder, "sw.js")) as f:
            worker = f.read()
        check("const CACHE = 'quintap-" in worker, "sw.js names no cache 'quintap-...'")
        with open(os.path.join(folder, "sw.js"), "w") as f:
            f.write(worker.replace("const CACHE = 'quintap-", "const CACHE = 'quintap-next-"))
        with open(os.path.join(folder, "page.css"), "a") as f:
            f.write("\nhtml, body { background: #123456; }\n")

        def taken():
            game.last = None
            page.reload()
            game.wait_ready(10)
            return "%02x%02x%02x" % page.screenshot(5, 200, 1, 1)[0][0] == "123456"
        poll(20, "reloads for 20 s after a new version still show the old one", taken, step=0.5)
        poll(5, lambda: f"the old version's cache stays: {page.eval('caches.keys()')} (it was {old})",
             lambda: all(name not in page.eval("caches.keys()") for name in old))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_hidden(ctx):
    """Hidden for 3 s in the middle of the computer's walk, behind another
    tab (timers throttled to once a second) and frozen (no timer at all):
    shown again, it makes at most one claim a tick, never a burst of the
    missed ones."""
    game = ctx.game(240, 460, 1)
    page, browser = game.page, ctx.browser

    def walk(hide, show, what, frozen=False):
        started = game.now()
        game.press("start")
        game.wait(lambda s: game.claims(started), 8, f"{what}: the computer made no claim")
        hide()
        hidden = game.now()
        if frozen:
            time.sleep(3)   # nothing runs, nothing to read
        else:
            game.watch(3)   # the canvas is read while hidden: each claim seen apart
        show()
        poll(3, f"{what}: the page is not visible again", lambda: page.eval("document.visibilityState") == "visible")
        shown = game.now()
        game.wait(lambda s: game.start_armed(s), 10, f"{what}: the round did not end")
        claims = [t for t, _ in game.claims(started)]
        after = [t for t in claims if t > hidden]
        check(after, f"{what}: every claim came before the page was hidden: the test missed the walk")
        gaps = [round(b - a) for a, b in zip(claims, claims[1:])]
        check(min(gaps, default=999) >= 150, f"{what}: claims {gaps} ms apart (hidden at {hidden - started:.0f} ms, "
              f"shown at {shown - started:.0f} ms after Start!): missed ticks ran back to back")

    other = []

    def behind():
        other.append(browser.call("Target.createTarget", url="about:blank", browserContextId=page.context)["targetId"])
        poll(3, "a tab in front did not hide the page", lambda: page.eval("document.visibilityState") == "hidden")

    walk(behind, lambda: browser.call("Target.closeTarget", targetId=other.pop()), "behind another tab")
    game.wait(lambda s: game.start_armed(s) and near(s["com0"], YELLOW), 10, "Start! was not armed again after round 1")
    # Frozen as the browser freezes a background tab: hidden first. (Frozen
    # alone leaves it hidden and throttled after "active" in headless chromium.)
    walk(lambda: (behind(), game.sample(), page.call("Page.setWebLifecycleState", state="frozen")),
         lambda: (page.call("Page.setWebLifecycleState", state="active"),
                  browser.call("Target.closeTarget", targetId=other.pop())),
         "hidden and frozen", frozen=True)


def test_clean(ctx):
    """The page as a web citizen: a Content-Security-Policy without eval or
    inline script, and in force; no cookie, no storage; nothing loaded from
    another address (every error of the page fails every test anyway)."""
    game = ctx.game(240, 460, 1)
    page = game.page
    requests = []
    page.on("Network.requestWillBeSent", lambda p: requests.append(p["request"]["url"]))
    page.call("Network.enable")
    game.last = None
    page.reload()
    game.wait_ready()
    game.press("c3")
    game.press("start")
    game.watch(1.5)
    csp = page.eval("(m => m ? m.content : '')(document.querySelector('meta[http-equiv=Content-Security-Policy i]'))")
    check(csp, "the page has no Content-Security-Policy meta element")
    policy = {d.split()[0]: d.split()[1:] for d in csp.split(";") if d.strip()}
    scripts = policy.get("script-src", policy.get("default-src", ["*"]))
    check("'unsafe-eval'" not in scripts and "'unsafe-inline'" not in scripts and "*" not in scripts,
          f"the CSP allows eval or inline script: {csp}")
    page.eval("(() => { const s = document.createElement('script'); s.textContent = 'window.__inline = 1';"
              " document.body.append(s); })()")
    check(page.eval("window.__inline") is None, "an inline script ran despite the CSP")
    poll(2, "the blocked inline script was not reported as a CSP violation",
         lambda: any("CSP violation" in e for e in page.errors))
    page.errors.clear()
    foreign = [u for u in requests if not u.startswith(ctx.server_url)]
    check(not foreign, f"the page loaded from another address: {foreign}")
    stored = page.eval("Promise.all([document.cookie, localStorage.length, sessionStorage.length,"
                       " indexedDB.databases().then(d => d.length)])")
    check(stored == ["", 0, 0, 0], f"the page stores something: cookie, localStorage, sessionStorage, indexedDB = {stored}")
