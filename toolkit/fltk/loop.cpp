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
#include "toolkit/clock.h"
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
// Ticks happen on that grid only, under the late-run rule (toolkit/clock.h).

constexpr long kTickNs = WS_TICK_MS * 1000000L;

int timerFd = -1;
wsclock::LateRun lateRun;

void appTick(int fd, void*) {
  std::uint64_t expired = 0;
  if (read(fd, &expired, sizeof expired) != static_cast<ssize_t>(sizeof expired) || expired == 0) return;
  lateRun.serve(expired, quitting);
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
  wspeer::showTopLevels();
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
