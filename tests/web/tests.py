"""The browser tests: what the web backend adds to the game (the headless
tests cover the game itself). Each test_* function gets a Context (run.py):
pages of a shared headless chromium, a private server of the page; every page
must end without a console error, an exception or a CSP violation."""

import statistics
import time
import urllib.error
import urllib.request

from cdp import Failure, poll
from game import BLUE, GREY, RED, TITLE, WHITE, YELLOW, Game, near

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
        game = ctx.game(w, h, scale)
        page = game.page
        check(page.eval("document.title") == TITLE, f"{name}: title {page.eval('document.title')!r}")
        left, top, cw, ch = game.rect()
        k = min(w / 240, h / 460)
        want = ((w - 240 * k) / 2, (h - 460 * k) / 2, 240 * k, 460 * k)
        got = (left, top, cw, ch)
        check(all(abs(a - b) <= 1 for a, b in zip(got, want)),
              f"{name} ({w} x {h}): the canvas is at {fmt(got)}, expected {fmt(want)}")
        if (w, h) == (240, 460):
            check(got == (0, 0, 240, 460), f"{name}: the canvas is at {fmt(got)}, not 0 0 240 460")
        store = page.eval("(c => [c.width, c.height])(document.getElementById('game'))")
        check(abs(store[0] - cw * scale) <= 1 and abs(store[1] - ch * scale) <= 1,
              f"{name}: backing store {store[0]} x {store[1]} for {cw:g} x {ch:g} CSS pixels at scale {scale}")
        scroll = page.eval("[document.documentElement.scrollWidth, document.documentElement.scrollHeight]")
        check(scroll[0] <= w and scroll[1] <= h, f"{name}: the page scrolls ({scroll[0]} x {scroll[1]})")
        # On the screen, not only in the canvas: the middle cell where the layout puts it.
        x, y = game.at("c12")
        shot = page.screenshot(int(x), int(y), 1, 1)[0][0]
        check(near("%02x%02x%02x" % shot, GREY), f"{name}: the screen shows #{'%02x%02x%02x' % shot} "
              f"at the middle cell ({x:.0f}, {y:.0f}), not its grey")


def fmt(r):
    return " ".join(f"{v:g}" for v in r)


def test_press(ctx):
    """A mouse press takes a cell at once (before the release) and a second
    press gives it back, at the game's size and scaled up."""
    for w, h, scale, name in (VIEWPORTS[0], VIEWPORTS[2]):
        game = ctx.game(w, h, scale)
        game.press("c12", release=False)
        game.wait(lambda s: s["c12"] == RED, 2, f"{name}: a press left the middle cell #{game.last['c12']}, not red")
        x, y = game.at("c12")
        game.page.mouse("mouseReleased", x, y)
        game.press("c12")
        game.wait(lambda s: s["c12"] == GREY, 2, f"{name}: a second press left the middle cell #{game.last['c12']}, not grey")
        check(game.last["c11"] == GREY and game.last["c13"] == GREY, f"{name}: a press changed a neighbour")


def test_touch(ctx):
    """A tap takes a cell once (no emulated mouse press after it gives it
    back); two fingers at once take two cells."""
    game = ctx.game(240, 460, 2, touch=True)
    page = game.page
    page.touch([game.at("c6")])
    game.wait(lambda s: s["c6"] == RED, 2, f"a tap left the cell #{game.last['c6']}, not red")
    taken = game.log[-1][0]
    game.watch(0.5)
    check(not game.changes("c6", taken), f"the tapped cell changed again after the tap: {game.changes('c6', taken)}")
    page.touch([game.at("c7"), game.at("c18")])
    game.wait(lambda s: s["c7"] == RED and s["c18"] == RED, 2,
              f"two fingers at once left the cells #{game.last['c7']} and #{game.last['c18']}, not both red")
    scrolled = page.eval("[scrollX, scrollY, visualViewport.scale]")
    check(scrolled == [0, 0, 1], f"the touches moved the page: scroll and zoom {scrolled}")


def test_sharp(ctx):
    """At scale 2 a row of device pixels across the cells' bevels (and a
    column down them) holds only colours that the scale-1 picture has: no
    edge falls between device pixels."""
    flat = ctx.game(240, 460, 1)
    sharp = ctx.game(240, 460, 2)
    # Across the first row of cells, through their vertical bevels; down the
    # first column, through the horizontal ones; across the score squares.
    for x, y, w, h, what in ((10, 89, 220, 1, "a row across the cells"), (39, 60, 1, 220, "a column down the cells"),
                             (10, 281, 220, 1, "a row across the player's squares")):
        palette = {p for row in flat.page.screenshot(x - 2, y - 2, w + 4, h + 4) for p in row}
        rows = sharp.page.screenshot(x, y, w, h)
        check(len(rows) == 2 * h and len(rows[0]) == 2 * w, f"{what}: the screenshot is {len(rows[0])} x {len(rows)}")
        odd = sorted({"%02x%02x%02x" % p for row in rows for p in row if p not in palette})
        check(not odd, f"{what} at scale 2 holds {len(odd)} colours the scale-1 picture has not "
              f"(blended edges): {' '.join('#' + c for c in odd[:8])}")


def play_until_lost(game, seconds=20):
    """Start!, and the computer's first point at Beginner; returns Start!'s moment."""
    started = game.now()
    game.press("start")
    game.wait(lambda s: s["com0"] == YELLOW, seconds,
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
    blinking = [n for n in game.WATCHED if n.startswith("c") and any(v == WHITE for _, v in game.changes(n, won - 1))]
    check(len(blinking) >= 5, f"{len(blinking)} cells blink after the win ({blinking}), not a line of five")
    lead = game.changes(blinking[0], won - 1)
    check(len(lead) >= 3, f"{blinking[0]} changed {len(lead)} times in 2.2 s: it does not blink")
    check(all(v in (WHITE, BLUE) for _, v in lead), f"{blinking[0]} blinks through other colours: {lead}")
    gaps = [round(b[0] - a[0]) for a, b in zip(lead, lead[1:])]
    check(all(400 <= g <= 600 for g in gaps), f"{blinking[0]} changed after {gaps} ms, not every half second")
    for name in blinking[1:] + ["com0"]:
        other = game.changes(name, won - 1)
        check([t for t, _ in other][:len(lead)] == [t for t, _ in lead][:len(other)] and len(other) >= len(lead) - 1,
              f"{name} is out of phase with {blinking[0]}: {[round(t) for t, _ in other]} against {[round(t) for t, _ in lead]}")


def test_new_game(ctx):
    """New Game after a lost round: the score squares grey, nothing blinks,
    a banner shows, Start! and the level menu armed again."""
    game = ctx.game(240, 460, 1)
    play_until_lost(game)
    game.watch(0.6)
    pressed = game.now()
    game.press("new_game")
    squares = [f"{side}{k}" for side in ("com", "you") for k in range(5)]
    game.wait(lambda s: all(s[n] == GREY for n in squares), 2,
              f"the score squares are not all grey after New Game: {[game.last[n] for n in squares]}")
    game.watch(1.5)
    late = pressed + 300
    still = [n for n in game.WATCHED if any(v == WHITE for _, v in game.changes(n, late))]
    check(not still, f"still blinking after New Game: {still}")
    check(game.changes("banner#", pressed), "the banner did not change after New Game")
    s = game.last
    check(s["banner"] >= 20 and game.start_armed(s) and s["level_title"] > 20,
          f"after New Game: banner {s['banner']} green pixels, Start! {s['start_text']} and the level menu "
          f"{s['level_title']} dark ones")


def menu_choose(game, menu, index, count):
    """Opens a menu of the bar and chooses its item INDEX of COUNT: the list
    drops below the title, its items one above the other."""
    before = game.page.eval("document.getElementById('about').hidden")
    game.press((menu, 12))
    # The list is drawn in the page; its items lie under the bar, 20 px a line.
    time.sleep(0.2)
    game.press((menu + 10, 25 + 20 * index + 10))
    return before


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


def test_about(ctx):
    """The About panel: both texts from the menu, beside the board where
    there is room and over it otherwise; its text scrolls; Close hides it;
    the game's clock goes on while it is open."""
    quintap = open(f"{ctx.source}/ui/about_quintap.txt", encoding="utf-8").read().split("\n")[0]
    widestudio = open(f"{ctx.source}/ui/about_widestudio.txt", encoding="utf-8").read().split("\n")[0]
    for w, h, wide in ((1280, 800, True), (240, 460, False)):
        game = ctx.game(w, h, 1)
        page = game.page
        check(about(page)["hidden"], "the About panel shows before the menu was used")
        game.press("start")
        menu_choose(game, 120, 0, 2)
        a = poll(3, f"{w} x {h}: About... > Quintap showed no panel", lambda: (lambda a: a if not a["hidden"] else None)(about(page)))
        check(quintap in a["text"], f"the panel does not hold the Quintap text's first line {quintap!r}")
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


def ended(page):
    return page.eval("(e => !!e && !e.hidden && getComputedStyle(e).display != 'none')(document.getElementById('ended'))")


def test_exit(ctx):
    """Exit in the middle of a countdown ends the game: the end notice shows,
    the canvas stands still, a press does nothing; the notice plays again."""
    game = ctx.game(240, 460, 1)
    page = game.page
    t = game.now()
    game.press("start")
    game.wait(lambda s: game.changes("banner#", t), 3, "the countdown did not start")
    game.press("exit")
    poll(2, "Exit did not show the end notice #ended", lambda: ended(page))
    stopped = game.now()
    game.watch(2.5)
    game.press("c12")
    game.watch(0.5)
    moved = [n for n in game.WATCHED if game.changes(n, stopped + 50)]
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
    game.wait(lambda s: s["c12"] == RED, 2, "the game played again does not take a press")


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
    game.wait(lambda s: s["c12"] == RED, 2, "the page reloaded offline does not take a press")


def test_hidden(ctx):
    """Hidden for 3 s in the middle of the computer's walk, behind another
    tab (timers throttled to once a second) and frozen (no timer at all):
    shown again, it makes at most one claim a tick, never a burst of the
    missed ones."""
    game = ctx.game(240, 460, 1)
    page, browser = game.page, ctx.browser

    def walk(hide, show, what):
        started = game.now()
        game.press("start")
        game.wait(lambda s: game.claims(started), 8, f"{what}: the computer made no claim")
        hide()
        hidden = game.now()
        time.sleep(3)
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
    game.wait(lambda s: game.start_armed(s) and s["com0"] == YELLOW, 10, "Start! was not armed again after round 1")
    walk(lambda: page.call("Page.setWebLifecycleState", state="frozen"),
         lambda: (page.call("Page.setWebLifecycleState", state="active"), page.call("Page.bringToFront")),
         "frozen")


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
    check("unsafe-eval" not in csp and "unsafe-inline" not in csp.split("script-src")[-1].split(";")[0],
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
