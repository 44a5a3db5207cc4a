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

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Spec {
  std::string name;
  int x, y, w, h;  // a point is 1 x 1
  unsigned long last = 0;
  bool seen = false;
};

long long nowNs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Monotonic: a change of the wall clock while it runs moves no entry.
long long nowMs() { return nowNs(CLOCK_MONOTONIC) / 1000000; }

int gone(Display*) { std::exit(0); }

bool parse(const char* arg, Spec& s) {
  const char* eq = std::strchr(arg, '=');
  if (!eq || eq == arg) return false;
  s.name.assign(arg, eq);
  s.w = s.h = 1;
  const int n = std::sscanf(eq + 1, "%d,%d,%d,%d", &s.x, &s.y, &s.w, &s.h);
  return (n == 2 || n == 4) && s.w > 0 && s.h > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Spec> specs;
  int first = 1;
  long long t0 = -1;
  if (argc > 1 && std::strncmp(argv[1], "--t0=", 5) == 0) {
    t0 = std::atoll(argv[1] + 5);
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    Spec s;
    if (!parse(argv[i], s)) {
      std::fprintf(stderr, "usage: %s [--t0=NS] NAME=X,Y[,W,H] ...\n", argv[0]);
      return 2;
    }
    specs.push_back(s);
  }
  if (specs.empty()) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "screenlog: cannot open the display\n");
    return 1;
  }
  XSetIOErrorHandler(gone);
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const Spec& s : specs) {
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x + s.w);
    y1 = std::max(y1, s.y + s.h);
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The origin on the monotonic clock: now, or NS given on the wall clock.
  long long start = nowMs();
  if (t0 >= 0) start -= (nowNs(CLOCK_REALTIME) - t0) / 1000000;
  const Window root = DefaultRootWindow(d);
  long long since = -1;  // when the grab before began
  for (;;) {
    const long long begun = nowMs() - start;
    XImage* img = XGetImage(d, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    const long long t = nowMs() - start;
    if (!img) return 1;
    if (since < 0) since = t;
    for (Spec& s : specs) {
      unsigned long v;
      if (s.w == 1 && s.h == 1) {
        v = XGetPixel(img, s.x - x0, s.y - y0) & 0xffffff;
      } else {
        v = 2166136261u;  // FNV-1a over the area's pixels
        for (int y = s.y; y < s.y + s.h; ++y)
          for (int x = s.x; x < s.x + s.w; ++x) v = ((v ^ (XGetPixel(img, x - x0, y - y0) & 0xffffff)) * 16777619u) & 0xffffffff;
      }
      if (s.seen && v == s.last) continue;
      s.seen = true;
      s.last = v;
      std::printf("%lld %s %06lx %lld\n", t, s.name.c_str(), v, since);
    }
    since = begun;
    XDestroyImage(img);
    const timespec pause{0, 10 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}
