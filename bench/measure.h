// What the X observers of the benchmarks share (bench/probe.cpp for the
// Linux build, bench/wine_probe.cpp for the exe under Wine): the clock,
// statistics and their cells, processes and /proc, and one X connection that
// reads the root window's pixels and clicks with XTest. Header-only, so that
// wine_probe still builds with one g++ line and no library of its own.
#ifndef QUINTAP_BENCH_MEASURE_H
#define QUINTAP_BENCH_MEASURE_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <errno.h>
#include <spawn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace measure {

// Prefixed with the program's own name: bench_probe or wine_probe.
[[noreturn]] inline void die(const std::string& msg) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, msg.c_str());
  std::exit(1);
}

inline double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A deadline already past sleeps not at all (nanosleep would refuse the
// negative time, and the retry loop would spin).
inline void sleepMs(double ms) {
  if (ms <= 0) return;
  timespec ts;
  ts.tv_sec = static_cast<time_t>(ms / 1000);
  ts.tv_nsec = static_cast<long>(std::fmod(ms, 1000.0) * 1e6);
  while (nanosleep(&ts, &ts) != 0) {
  }
}

// --- statistics and the table's cells ---

struct Stats {
  double median = NAN, min = NAN, max = NAN, p99 = NAN;
  std::size_t n = 0;
};

inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  // Nearest rank: p99 of 200 samples is the second largest.
  std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * v.size()));
  if (rank < 1) rank = 1;
  return v[rank - 1];
}

// NaN samples (nothing seen in time) are left out; n counts the others.
inline Stats stats(std::vector<double> v) {
  Stats s;
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
  s.n = v.size();
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  s.min = v.front();
  s.max = v.back();
  s.p99 = percentile(v, 99);
  return s;
}

inline std::string fmt(double v, int prec) {
  if (std::isnan(v)) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", prec, v);
  return buf;
}

inline std::string range(const Stats& s, int prec) {
  if (s.n == 0) return "-";
  if (s.n == 1) return fmt(s.median, prec);
  return fmt(s.median, prec) + " [" + fmt(s.min, prec) + "-" + fmt(s.max, prec) + "]";
}

// --- processes ---

// Starts words[0] (a path: no PATH search) with the rest as its arguments;
// `what` names it if it cannot be started.
inline pid_t spawnArgv(std::vector<std::string> words, const std::string& what) {
  if (words.empty()) die("empty command");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) die("cannot start " + what);
  return pid;
}

inline std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline long statusField(const std::string& status, const char* key) {
  const std::size_t at = status.find(key);
  if (at == std::string::npos) return -1;
  return std::atol(status.c_str() + at + std::strlen(key));
}

inline std::vector<std::string> tasks(pid_t pid) {
  std::vector<std::string> out;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  return out;
}

// Time on CPU (schedstat, in ns: exact, not clock ticks) and context switches,
// summed over every thread of the process.
struct Usage {
  double cpuMs = 0;
  double switches = 0;
};

inline Usage usage(pid_t pid) {
  Usage u;
  for (const std::string& t : tasks(pid)) {
    u.cpuMs += std::atof(slurp(t + "/schedstat").c_str()) / 1e6;
    const std::string st = slurp(t + "/status");
    u.switches += statusField(st, "voluntary_ctxt_switches:") + statusField(st, "nonvoluntary_ctxt_switches:");
  }
  return u;
}

// --- the X side ---

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The connection to the benchmark's Xvfb, watching the root window's
// children map (SubstructureNotify). Each observer adds how it starts and
// ends its programs.
class XObserver {
public:
  XObserver() {
    d_ = XOpenDisplay(nullptr);
    if (!d_) die("cannot open the display");
    root_ = DefaultRootWindow(d_);
    int ev, err, major, minor;
    if (!XTestQueryExtension(d_, &ev, &err, &major, &minor)) die("no XTest extension");
    XSelectInput(d_, root_, SubstructureNotifyMask);
    XSync(d_, False);
  }
  ~XObserver() { XCloseDisplay(d_); }
  XObserver(const XObserver&) = delete;
  XObserver& operator=(const XObserver&) = delete;

  // Forgets what happened so far, so that the next map seen is a new one.
  void drain() {
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
  }

  // A window's origin on the screen (there is no window manager to move it).
  void origin(Window w, int* x, int* y) {
    Window child;
    XTranslateCoordinates(d_, w, root_, 0, 0, x, y, &child);
  }

  // {-1, -1, -1} where the pixel cannot be read.
  Rgb pixel(int x, int y) {
    XImage* img = XGetImage(d_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return Rgb{-1, -1, -1};
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

  void moveTo(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XSync(d_, False);
  }
  // Sent, not waited for: see sync().
  void press(bool down) {
    XTestFakeButtonEvent(d_, 1, down ? True : False, CurrentTime);
    XFlush(d_);
  }
  void sync() { XSync(d_, False); }

  void click(int x, int y) {
    moveTo(x, y);
    press(true);
    sync();
    sleepMs(15);
    press(false);
    sync();
  }

protected:
  Display* d_;
  Window root_;
};

}  // namespace measure

#endif
