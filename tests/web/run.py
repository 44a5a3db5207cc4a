"""Runs the browser tests (tests.py) on a built page's folder: one headless
chromium for the run, for each test a private server of the folder and
pages with storage of their own. A test fails on its first failed check, on
any console error, exception or CSP violation of its pages, and when it
outlasts its limit. Prints "N passed, N failed"; exits 1 if any failed.
Usage: run.py FOLDER [TEST ...]   (TEST: layout, test_round, ...)"""

import os
import signal
import sys
import time
import traceback

import cdp
import tests
from game import Game

LIMIT = int(os.environ.get("WEB_TEST_LIMIT", "120"))   # seconds a test may take
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Context:
    def __init__(self, browser, folder):
        self.browser, self.folder, self.source = browser, folder, SOURCE
        self.servers, self.pages = [], []
        self.server_url = self.server().url

    def server(self, folder=None):
        s = cdp.Server(folder or self.folder)
        self.servers.append(s)
        return s

    def game(self, width, height, scale, touch=False, url=None):
        page = self.browser.new_page(width, height, scale)
        self.pages.append(page)
        if touch:
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return Game(page, url or self.server_url).open()

    def close(self):
        errors = [f"{e}" for p in self.pages for e in p.errors]
        for p in self.pages:
            p.close()
        for s in self.servers:
            s.stop()
        return errors


def timed_out(signum, frame):
    raise cdp.Failure(f"the test outlasted its limit of {LIMIT} s")


def main():
    if len(sys.argv) < 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print("usage: run.py FOLDER [TEST ...]  (FOLDER holds the built page's index.html)", file=sys.stderr)
        return 2
    folder = os.path.abspath(sys.argv[1])
    everything = [n for n in dir(tests) if n.startswith("test_")]
    everything.sort(key=lambda n: getattr(tests, n).__code__.co_firstlineno)
    wanted = [n if n.startswith("test_") else "test_" + n for n in sys.argv[2:]] or everything
    unknown = [n for n in wanted if n not in everything]
    if unknown:
        print(f"no such test: {' '.join(unknown)} (there are: {' '.join(everything)})", file=sys.stderr)
        return 2
    signal.signal(signal.SIGALRM, timed_out)
    browser = cdp.Browser()
    print(f"web: {browser.version}, the page in {folder}")
    failed = []
    for name in wanted:
        started = time.monotonic()
        ctx = Context(browser, folder)
        error = None
        signal.alarm(LIMIT)
        try:
            getattr(tests, name)(ctx)
        except cdp.Failure as e:
            error = str(e)
        except Exception:
            error = traceback.format_exc()
        finally:
            signal.alarm(0)
        page_errors = ctx.close()
        if page_errors and not error:
            error = "the page reported errors:\n" + "\n".join(page_errors)
        took = time.monotonic() - started
        if error:
            failed.append(name)
            print(f"FAIL {name} ({took:.1f} s): " + error.replace("\n", "\n     "))
        else:
            print(f"ok   {name} ({took:.1f} s)")
        sys.stdout.flush()
    browser.close()
    print(f"\nweb: {len(wanted) - len(failed)} passed, {len(failed)} failed")
    if failed:
        print("failed: " + " ".join(failed), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
