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
// Ticks happen on that grid only. A wake-up that finds ticks missed (a
// background tab, whose timeouts the browser holds back to a second or
// more, a frozen page, a suspended machine) runs nothing at once: the next
// tick on the grid runs each procedure that fell due meanwhile, once, and
// its next run comes a whole period after that one (the timer's rule,
// WSDtimer::tick), so the computer never claims twice in a tick.
#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "toolkit/WSDappDev.h"
#include "toolkit/WSbackend.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {

namespace {

bool running = false;
bool quitRequested = false;
int quitStatus = 0;

double deadline = 0;       // of the next tick, in milliseconds
std::uint64_t missed = 0;  // ticks counted since the last that ran

void arm() {
  const double left = deadline - emscripten_get_now();
  ws_timer_arm(left > 0 ? left : 0);
}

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

EMSCRIPTEN_KEEPALIVE void ws_web_wake() {
  if (!running || quitRequested) return;
  const double t = emscripten_get_now();
  if (t < deadline) {
    // Woken early: wait on.
    arm();
    return;
  }
  const std::uint64_t expired = 1 + static_cast<std::uint64_t>(std::floor((t - deadline) / WS_TICK_MS));
  deadline += static_cast<double>(expired) * WS_TICK_MS;
  arm();
  // Once deferred, the next wake-up runs whatever its lateness: a page that
  // is late at every wake-up still gets its ticks.
  const bool deferred = missed > 0;
  missed += expired;
  if (expired > 1 && !deferred) return;
  const unsigned long elapsed = static_cast<unsigned long>(missed);
  missed = 0;
  WSGIappTimer()->tick(elapsed);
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
  // Windows made visible while the start-up built them are shown now, whole.
  for (WSCbase* w : wscore::widgets())
    if (Peer* p = peerOf(w); p && p->topLevel()) p->showNow();
  deadline = emscripten_get_now() + WS_TICK_MS;
  arm();
  paint();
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
