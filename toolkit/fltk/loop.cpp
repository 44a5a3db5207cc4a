// The main loop: opens the display, starts the application, drives the
// application timer and runs FLTK's event loop until the toolkit is told to quit.
#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <ctime>
#include <string>

#include <unistd.h>

#include "toolkit/WSDappDev.h"
#include "toolkit/WSbackend.h"
#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

bool running = false;
bool quitting = false;
int quitStatus = 0;

// --- the application timer ---
// One timeout, armed in one place. Each deadline is the previous deadline plus
// one tick on the monotonic clock, so late wake-ups never add up to drift.

constexpr long kTickNs = WS_TICK_MS * 1000000L;
// Further behind than this (a stopped process, a suspended machine): start
// afresh instead of firing a burst of ticks.
constexpr long kMaxLagNs = 4 * kTickNs;

long long nowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long long deadline = 0;

void appTick(void*);

void armAppTimer() {
  const long long now = nowNs();
  if (now - deadline > kMaxLagNs) deadline = now + kTickNs;
  const long long wait = deadline > now ? deadline - now : 0;
  Fl::add_timeout(static_cast<double>(wait) / 1e9, appTick);
}

void appTick(void*) {
  deadline += kTickNs;
  WSGIappTimer()->tick();
  if (!quitting) armAppTimer();
}

void startAppTimer() {
  deadline = nowNs() + kTickNs;
  armAppTimer();
}

// Messages carry the application's instance name; the arguments are not read.
const char* appName() {
  const std::string& name = WSGIappDev()->getInstanceName();
  return name.empty() ? "toolkit" : name.c_str();
}

// The server went away (shut down or crashed): one line and a failing status,
// at once. Xlib's own message spans lines and ends in a carriage return.
int lostDisplay(Display*) {
  std::fprintf(stderr, "%s: lost the connection to the X display\n", appName());
  std::fflush(stderr);
  _exit(1);
}

// A protocol error (a request on a window that just went away) is no reason
// to stop the game, which Xlib's default handler would do.
int protocolError(Display* d, XErrorEvent* e) {
  char text[128];
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X error ignored: %s (request %d)\n", appName(), text, e->request_code);
  return 0;
}

}  // namespace

bool loopRunning() { return running; }

}  // namespace wsfltk

namespace wsbackend {

int run(int, char**) {
  using namespace wsfltk;
  XSetIOErrorHandler(lostDisplay);
  XSetErrorHandler(protocolError);
  // FLTK would exit from inside on a missing display; say it once, plainly.
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the X display \"%s\" (is DISPLAY set?)\n", appName(),
                 XDisplayName(nullptr));
    return 1;
  }
  fl_open_display(display);
  // Every size the start-up gives depends on it.
  readScale();

  WSGFstartApplication();
  if (quitting) return quitStatus;
  running = true;
  // Windows made visible while the start-up built them are mapped now, whole.
  for (WSCbase* w : WSGFwidgets())
    if (Peer* p = peerOf(w); p && p->topLevel()) p->showNow();
  startAppTimer();
  while (!quitting) Fl::wait(1e20);
  running = false;
  return quitStatus;
}

void quit(int status) {
  wsfltk::quitting = true;
  wsfltk::quitStatus = status;
}

}  // namespace wsbackend
