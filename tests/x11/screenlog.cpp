// Watches points and areas of the screen and logs each change with its time,
// for the real-window tests that check what the screen does over time
// (blinking, tempo): a shell cannot look often enough by itself.
//   screenlog [--t0=NS] NAME=X,Y ... NAME=X,Y,W,H ...
// Prints "MS NAME VALUE SINCE" lines: milliseconds since it started, or since
// NS (nanoseconds of the wall clock, as date +%s%N prints them) so that the
// caller's clock and the log's are one, however late this started; the
// point's colour as rrggbb or a checksum of the area; and when the grab before
// began: the change came after SINCE and by MS. On a busy machine this can
// fall behind, and a check that two changes were close must allow for it.
// One line for each at the start (SINCE is MS there), then one at each
// change. All are read from one grab of the screen every 10 ms, so changes
// seen in the same grab happened together, up to that grab's SINCE. Runs
// until it is killed or the display goes away.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "../screenwatch.h"

namespace {

long long nowNs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Monotonic: a change of the wall clock while it runs moves no entry.
long long nowMs() { return nowNs(CLOCK_MONOTONIC) / 1000000; }

int gone(Display*) { std::exit(0); }


}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long long t0 = -1;
  if (argc > 1 && std::strncmp(argv[1], "--t0=", 5) == 0) {
    t0 = std::atoll(argv[1] + 5);
    first = 2;
  }
  std::vector<screenwatch::Spec> specs = screenwatch::parseAll(argc, argv, first, "[--t0=NS] NAME=X,Y[,W,H] ...");
  if (specs.empty()) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "screenlog: cannot open the display\n");
    return 1;
  }
  XSetIOErrorHandler(gone);
  const screenwatch::Box box = screenwatch::boxOf(specs);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The origin on the monotonic clock: now, or NS given on the wall clock.
  long long start = nowMs();
  if (t0 >= 0) start -= (nowNs(CLOCK_REALTIME) - t0) / 1000000;
  const Window root = DefaultRootWindow(d);
  long long since = -1;  // when the grab before began
  for (;;) {
    const long long begun = nowMs() - start;
    XImage* img = XGetImage(d, root, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, AllPlanes, ZPixmap);
    const long long t = nowMs() - start;
    if (!img) return 1;
    if (since < 0) since = t;
    const auto rgb = [img](int x, int y) { return XGetPixel(img, x, y) & 0xffffff; };
    screenwatch::logChanges(specs, box, 1, rgb, t, since);
    since = begun;
    XDestroyImage(img);
    const timespec pause{0, 10 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}
