// The main loop, handed to the browser: starts the application, drives the
// application timer from the page's one timeout and takes the page's events
// (the entries below, called by library.js). Each entry paints what it
// changed before it returns; nothing runs between them.
//
// The application timer. Deadlines lie on an absolute grid of the page's
// monotonic clock (performance.now()), each the previous one plus a tick,
// whatever the wake-ups cost, so nothing drifts; the timeout is armed anew
// for the next deadline at each wake-up.
//
// Ticks happen on that grid only, under the late-run rule
// (toolkit/clock.h): a wake-up that finds ticks missed (a background tab,
// whose timeouts the browser holds back to a second or more, a frozen page,
// a suspended machine) runs nothing at once, and the next runs each
// procedure that fell due meanwhile once, so the computer never claims
// twice in a tick.
#include <emscripten.h>

#include <cmath>

#include "toolkit/WSDappDev.h"
#include "toolkit/WSbackend.h"
#include "toolkit/clock.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {

namespace {

bool running = false;
bool quitRequested = false;
int quitStatus = 0;

wsclock::Grid grid;  // in microseconds of performance.now()

// Browsers coarsen performance.now() (to 0.1 ms, with jitter, in Chromium)
// and run a timeout up to a millisecond before its whole-millisecond delay:
// a wake-up that close to the deadline is on it. Counted as early, it would
// arm a timeout of a fraction of a millisecond, which a chain of timeouts
// may not have (browsers hold those to 4 ms): a tick 4 ms late and a
// wake-up more, every few ticks.
constexpr long long kOnTimeUs = 1000;

long long now() { return std::llround(emscripten_get_now() * 1000.0); }

void arm() { ws_timer_arm(std::ceil(static_cast<double>(grid.left(now() + kOnTimeUs)) / 1000.0)); }

// Presses that hold a widget down, by the page's pointer id: each finger
// lets go of its own.
struct Held {
  int pointer;
  Peer* peer;
};
std::vector<Held> held;

// What an entry changed shows when it returns.
void paint() {
  if (Surface* s = mainSurface()) s->flush();
}

}  // namespace

bool loopRunning() { return running; }
bool quitting() { return quitRequested; }

void forgetPresses(const Peer* p) {
  for (auto it = held.begin(); it != held.end();) it = it->peer == p ? held.erase(it) : it + 1;
}

}  // namespace wsweb

using namespace wsweb;

extern "C" {

// The timeout ran: the ticks that are due, if any (woken early, none), and
// the timeout again for the next deadline.
EMSCRIPTEN_KEEPALIVE void ws_web_wake() {
  if (!running || quitRequested) return;
  grid.serve(now() + kOnTimeUs, quitRequested);
  arm();
  paint();
}

// A press of the mouse, a finger or a pen at a point of the canvas, in its
// device pixels.
EMSCRIPTEN_KEEPALIVE void ws_web_press(int pointer, int x, int y) {
  if (!running || quitRequested) return;
  Surface* s = mainSurface();
  if (Peer* p = s ? s->hit(x, y) : nullptr) {
    // The model decides whether anything runs.
    if (p->press()) held.push_back({pointer, p});
  }
  paint();
}

EMSCRIPTEN_KEEPALIVE void ws_web_release(int pointer) {
  for (auto it = held.begin(); it != held.end(); ++it)
    if (it->pointer == pointer) {
      Peer* p = it->peer;
      held.erase(it);
      p->release();
      break;
    }
  paint();
}

// The viewport or the pixel ratio changed.
EMSCRIPTEN_KEEPALIVE void ws_web_resized() {
  Surface* s = mainSurface();
  if (!s) return;
  readViewport(s->windowModel->number(WSNwidth), s->windowModel->number(WSNheight));
  for (WSCbase* w : wscore::widgets())
    if (Peer* p = peerOf(w); p && p->topLevel()) p->rescale();
  paint();
}

EMSCRIPTEN_KEEPALIVE void ws_web_menu_closed(int id, int index) {
  if (quitRequested) return;
  menuClosed(id, index);
  paint();
}

EMSCRIPTEN_KEEPALIVE void ws_web_panel_resized(double w, double h) {
  if (quitRequested) return;
  panelResized(w, h);
  paint();
}

EMSCRIPTEN_KEEPALIVE void ws_web_panel_closed() {
  if (quitRequested) return;
  panelClosed();
  paint();
}

EMSCRIPTEN_KEEPALIVE void ws_web_text_scrolled(long line) { panelScrolled(line); }

}  // extern "C"

namespace wsbackend {

// Returns to the browser once the game is up; the page's events and the
// timeout drive it from there.
int run(int, char**) {
  ws_page_init();
  wscore::startApplication();
  if (quitRequested) return quitStatus;
  running = true;
  wspeer::showTopLevels();
  grid.start(now(), WS_TICK_MS * 1000LL);
  arm();
  paint();
  ws_page_ready();
  return 0;
}

// The page's end, as a process's: the clock stops and nothing takes input.
void quit(int status) {
  if (quitRequested) return;
  quitRequested = true;
  quitStatus = status;
  ws_page_end();
}

}  // namespace wsbackend
