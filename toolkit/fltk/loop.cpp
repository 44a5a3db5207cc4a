// The main loop: opens the display, starts the application, drives the
// application timer and runs FLTK's event loop until the toolkit is told to quit.
#include <FL/Fl.H>

#include <cstdint>
#include <cstdio>
#include <ctime>

#include <sys/timerfd.h>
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
// A periodic timer on the monotonic clock with absolute deadlines: each
// deadline is the previous one plus a tick, whatever the wake-ups cost, so
// nothing drifts. The kernel counts expirations; FLTK only watches the fd.
//
// Ticks happen on that grid only. A wake-up that finds ticks missed (a
// stopped process, a suspended machine, a slow server) runs nothing at
// once: the next tick on the grid runs each procedure that fell due
// meanwhile, once, and its next run comes a whole period after that one
// (the timer's rule, WSDtimer::tick). Running them at the late wake-up would put a tick just
// before the next one, and running every missed tick would be a burst with
// no events between them: the game promises at most one move a tick.

constexpr long kTickNs = WS_TICK_MS * 1000000L;

int timerFd = -1;
std::uint64_t missed = 0;  // ticks counted since the last that ran

void appTick(int fd, void*) {
  std::uint64_t expired = 0;
  if (read(fd, &expired, sizeof expired) != static_cast<ssize_t>(sizeof expired) || expired == 0) return;
  // Once deferred, the next wake-up runs whatever its lateness: a machine
  // that is late at every wake-up still gets its ticks.
  const bool deferred = missed > 0;
  missed += expired;
  if ((expired > 1 && !deferred) || quitting) return;
  const std::uint64_t elapsed = missed;
  missed = 0;
  WSGIappTimer()->tick(static_cast<unsigned long>(elapsed));
}

bool startAppTimer() {
  timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFd < 0) return false;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  itimerspec spec{};
  spec.it_interval.tv_nsec = kTickNs;
  spec.it_value = now;
  spec.it_value.tv_nsec += kTickNs;
  if (spec.it_value.tv_nsec >= 1000000000L) {
    spec.it_value.tv_nsec -= 1000000000L;
    ++spec.it_value.tv_sec;
  }
  if (timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &spec, nullptr) != 0) return false;
  Fl::add_fd(timerFd, FL_READ, appTick);
  return true;
}

}  // namespace

bool loopRunning() { return running; }

}  // namespace wsfltk

namespace wsbackend {

int run(int, char**) {
  using namespace wsfltk;
  // Every size the start-up gives depends on the display's scale.
  if (!openDisplay()) return 1;

  wscore::startApplication();
  if (quitting) return quitStatus;
  running = true;
  // Windows made visible while the start-up built them are mapped now, whole.
  for (WSCbase* w : wscore::widgets())
    if (Peer* p = peerOf(w); p && p->topLevel()) p->showNow();
  if (!startAppTimer()) {
    std::fprintf(stderr, "%s: cannot create the application timer\n", appName());
    return 1;
  }
  while (!quitting) Fl::wait(1e20);
  running = false;
  return quitStatus;
}

void quit(int status) {
  wsfltk::quitting = true;
  wsfltk::quitStatus = status;
}

}  // namespace wsbackend
