// The observer of bench/windows.sh: an X client on the benchmark's own Xvfb.
// It starts the Windows game and the bare Win32 floor under Wine (each
// through a command that execs wine with a prefix of its own), sees their
// windows map and first paint, reads /proc, clicks with XTest and reads
// pixels, and prints table rows: figure | game | floor | ratio | met.
//   wine_probe startup N GAMECMD FLOORCMD
//   wine_probe memory N GAMECMD FLOORCMD
//   wine_probe idle SECONDS GAMECMD FLOORCMD GAMESERVER FLOORSERVER
//   wine_probe blink ROUNDS GAMECMD FLOORCMD GAMESERVER FLOORSERVER
//                    (FLOORCMD: the floor blinking, --blink)
//   wine_probe click N GAMECMD FLOORCMD
// GAMESERVER, FLOORSERVER: the pids of each prefix's wineserver, whose work
// for the program (its timers and messages go through it) is counted apart.
// Nothing here fails on a slow figure.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

[[noreturn]] void die(const std::string& msg) {
  std::fprintf(stderr, "wine_probe: %s\n", msg.c_str());
  std::exit(1);
}

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepMs(double ms) {
  if (ms <= 0) return;
  timespec ts;
  ts.tv_sec = static_cast<time_t>(ms / 1000);
  ts.tv_nsec = static_cast<long>(std::fmod(ms, 1000.0) * 1e6);
  while (nanosleep(&ts, &ts) != 0) {
  }
}

struct Stats {
  double median = NAN, min = NAN, max = NAN, p99 = NAN;
  std::size_t n = 0;
};

Stats stats(std::vector<double> v) {
  Stats s;
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
  s.n = v.size();
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  s.min = v.front();
  s.max = v.back();
  std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * n));
  s.p99 = v[std::max<std::size_t>(rank, 1) - 1];
  return s;
}

std::string fmt(double v, int prec) {
  if (std::isnan(v)) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", prec, v);
  return buf;
}

std::string range(const Stats& s, int prec) {
  if (s.n == 0) return "-";
  if (s.n == 1) return fmt(s.median, prec);
  return fmt(s.median, prec) + " [" + fmt(s.min, prec) + "-" + fmt(s.max, prec) + "]";
}

// The goal for every figure: within 1.15 times the floor's.
void row(const std::string& figure, const std::string& game, const std::string& floor, double ratio) {
  const char* met = std::isnan(ratio) ? "-" : ratio <= 1.15 ? "yes" : "no";
  std::printf("%s|%s|%s|%s|%s\n", figure.c_str(), game.c_str(), floor.c_str(), fmt(ratio, 2).c_str(), met);
  std::fflush(stdout);
}

pid_t spawn(const std::string& cmd) {
  std::string copy = cmd;
  char* argv[] = {&copy[0], nullptr};
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) die("cannot start " + cmd);
  return pid;
}

// Waits up to `ms` for the child to end; true if it did.
bool reaped(pid_t pid, double ms) {
  const double end = nowMs() + ms;
  int status;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (nowMs() > end) return false;
    sleepMs(5);
  }
  return true;
}

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

long statusField(const std::string& status, const char* key) {
  const std::size_t at = status.find(key);
  if (at == std::string::npos) return -1;
  return std::atol(status.c_str() + at + std::strlen(key));
}

// CPU time (schedstat, ns) and context switches over every thread.
struct Usage {
  double cpuMs = 0, switches = 0;
};

Usage usage(pid_t pid) {
  Usage u;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string t = dir + "/" + e->d_name;
      u.cpuMs += std::atof(slurp(t + "/schedstat").c_str()) / 1e6;
      const std::string st = slurp(t + "/status");
      u.switches += statusField(st, "voluntary_ctxt_switches:") + statusField(st, "nonvoluntary_ctxt_switches:");
    }
    closedir(d);
  }
  return u;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Window geometry shared by the game and the floor (client pixels at 96 dpi).
const int kComX = 207, kComY = 52;    // the computer's colour square, blue
const int kSquareX = 27, kSquareY = 57;  // the computer's first score square

class Observer {
public:
  Observer() {
    d_ = XOpenDisplay(nullptr);
    if (!d_) die("cannot open the display");
    root_ = DefaultRootWindow(d_);
    int ev, err, major, minor;
    if (!XTestQueryExtension(d_, &ev, &err, &major, &minor)) die("no XTest extension");
    XSelectInput(d_, root_, SubstructureNotifyMask);
    XSync(d_, False);
  }
  ~Observer() { XCloseDisplay(d_); }

  Rgb pixel(int x, int y) {
    XImage* img = XGetImage(d_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return Rgb{-1, -1, -1};
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

  // Starts a command and waits for its 240 x 460 window to map and show its
  // blue colour square: the first painted frame. Sets the window's origin.
  double start(const std::string& cmd, pid_t* pid) {
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
    const double t0 = nowMs();
    *pid = spawn(cmd);
    Window w = 0;
    const double end = t0 + 60000;
    while (!w) {
      if (nowMs() > end) die("no window from " + cmd + " within 60 s");
      XEvent e;
      if (!XPending(d_)) {
        sleepMs(1);
        continue;
      }
      XNextEvent(d_, &e);
      if (e.type != MapNotify || e.xmap.event != root_) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(d_, e.xmap.window, &a) && a.width == 240 && a.height == 460) w = e.xmap.window;
    }
    Window child;
    XTranslateCoordinates(d_, w, root_, 0, 0, &ox, &oy, &child);
    windows_[*pid] = w;
    while (pixel(ox + kComX, oy + kComY) != Rgb{0, 0, 255}) {
      if (nowMs() > end) die("the window of " + cmd + " never showed its blue square");
      sleepMs(1);
    }
    return nowMs() - t0;
  }

  // Ends the program as its title bar's close box would (a signal makes
  // Wine start its debugger), then waits for it; KILL after 10 s.
  void stop(pid_t pid) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    const Window w = windows_[pid];
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XSync(d_, False);
    if (!reaped(pid, 10000)) {
      kill(pid, SIGKILL);
      reaped(pid, 10000);
    }
  }

  void moveTo(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XSync(d_, False);
  }
  void button(bool down) {
    XTestFakeButtonEvent(d_, 1, down ? True : False, CurrentTime);
    XSync(d_, False);
  }
  void click(int x, int y) {
    moveTo(x, y);
    button(true);
    sleepMs(15);
    button(false);
  }

  int ox = 0, oy = 0;

private:
  Display* d_;
  Window root_;
  std::map<pid_t, Window> windows_;
};

int cmdStartup(int n, const std::string& game, const std::string& floor) {
  Observer obs;
  std::vector<double> t[2];
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 2; ++k) {
      pid_t pid;
      t[k].push_back(obs.start(k == 0 ? game : floor, &pid));
      obs.stop(pid);
      sleepMs(300);
    }
  const Stats g = stats(t[0]), f = stats(t[1]);
  row("start-up, exec to first painted frame (ms, " + std::to_string(n) + " runs)", range(g, 0), range(f, 0),
      g.median / f.median);
  return 0;
}

int cmdMemory(int n, const std::string& game, const std::string& floor) {
  Observer obs;
  std::vector<double> rss[2], hwm[2];
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 2; ++k) {
      pid_t pid;
      obs.start(k == 0 ? game : floor, &pid);
      sleepMs(2000);
      const std::string st = slurp("/proc/" + std::to_string(pid) + "/status");
      rss[k].push_back(statusField(st, "VmRSS:") / 1024.0);
      hwm[k].push_back(statusField(st, "VmHWM:") / 1024.0);
      obs.stop(pid);
      sleepMs(300);
    }
  const Stats r0 = stats(rss[0]), r1 = stats(rss[1]), h0 = stats(hwm[0]), h1 = stats(hwm[1]);
  row("memory VmRSS / VmHWM 2 s after the first frame (MiB, " + std::to_string(n) + " runs)",
      fmt(r0.median, 2) + " / " + fmt(h0.median, 2), fmt(r1.median, 2) + " / " + fmt(h1.median, 2),
      r0.median / r1.median);
  return 0;
}

// Rates over one span of each of several processes: CPU ms/s and switches/s.
struct Span {
  std::vector<double> cpu, switches;
};

void measure(const std::vector<pid_t>& pids, double ms, std::vector<Span>& out) {
  std::vector<Usage> before;
  for (pid_t p : pids) before.push_back(usage(p));
  const double t0 = nowMs();
  sleepMs(ms);
  const double s = (nowMs() - t0) / 1000;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    const Usage u = usage(pids[i]);
    out[i].cpu.push_back((u.cpuMs - before[i].cpuMs) / s);
    out[i].switches.push_back((u.switches - before[i].switches) / s);
  }
}

// Rows for the spans: the program's own process, and its Wine server.
void idleRows(const std::string& what, const std::vector<Span>& r) {
  const Stats gc = stats(r[0].cpu), fc = stats(r[1].cpu), gs = stats(r[0].switches), fs = stats(r[1].switches);
  row(what + ": CPU, the program (ms/s)", range(gc, 3), range(fc, 3), gc.median / fc.median);
  row(what + ": wake-ups, the program (/s)", range(gs, 2), range(fs, 2), gs.median / fs.median);
  const Stats sc = stats(r[2].cpu), tc = stats(r[3].cpu), ss = stats(r[2].switches), ts = stats(r[3].switches);
  row(what + ": CPU, its Wine server (ms/s)", range(sc, 3), range(tc, 3), sc.median / tc.median);
  row(what + ": wake-ups, its Wine server (/s)", range(ss, 2), range(ts, 2), ss.median / ts.median);
}

int cmdIdle(double seconds, const std::string& game, const std::string& floor, pid_t gs, pid_t fs) {
  Observer obs;
  pid_t gp, fp;
  obs.start(game, &gp);
  obs.start(floor, &fp);
  sleepMs(3000);  // the first countdown tick has opened the board
  std::vector<Span> r(4);
  const int windows = std::max(1, static_cast<int>(seconds / 5));
  for (int w = 0; w < windows; ++w) measure({gp, fp, gs, fs}, seconds * 1000 / windows, r);
  obs.stop(gp);
  obs.stop(fp);
  idleRows("idle, ready phase (" + fmt(seconds, 0) + " s in 5 s windows)", r);
  return 0;
}

// Rounds the computer wins at Beginner: the line and the score square blink
// from the win until the next ready banner (three countdown ticks): measured
// from 0.3 s after the win for 2.2 s, while the floor blinks all along.
int cmdBlink(int rounds, const std::string& game, const std::string& floor, pid_t gs, pid_t fs) {
  Observer obs;
  pid_t fp, gp;
  obs.start(floor, &fp);
  obs.start(game, &gp);
  sleepMs(1500);
  std::vector<Span> r(4);
  int won = 0;
  for (int k = 0; k < rounds; ++k) {
    // Round k lights the computer's score square k.
    const int sx = obs.ox + kSquareX + 15 * (k % 4), sy = obs.oy + kSquareY;
    const Rgb grey = obs.pixel(sx, sy);
    obs.click(obs.ox + 120, obs.oy + 365);  // Start!
    const double end = nowMs() + 10000;
    while (nowMs() < end && obs.pixel(sx, sy) == grey) sleepMs(5);
    if (obs.pixel(sx, sy) == grey) break;
    ++won;
    sleepMs(300);
    measure({gp, fp, gs, fs}, 2200, r);
    sleepMs(1500);  // the ready banner: Start! is armed again
    if (k == 3) {   // four points: New Game before the fifth ends the game
      obs.click(obs.ox + 85, obs.oy + 405);
      sleepMs(1500);
    }
  }
  obs.stop(gp);
  obs.stop(fp);
  if (won == 0) {
    row("blinking after a round lost", "no round lost", "-", NAN);
    return 0;
  }
  idleRows("blinking line and score square (" + std::to_string(won) + " rounds, 2.2 s each)", r);
  return 0;
}

int cmdClick(int n, const std::string& game, const std::string& floor) {
  Observer obs;
  std::vector<double> lat[2];
  for (int k = 0; k < 2; ++k) {
    pid_t pid;
    obs.start(k == 0 ? game : floor, &pid);
    sleepMs(1500);  // the game's first countdown tick opens the board
    for (int i = 0; i < n; ++i) {
      const int c = i % 25;
      const int x = obs.ox + 40 + 40 * (c % 5), y = obs.oy + 90 + 40 * (c / 5);
      obs.moveTo(x, y);
      sleepMs(5);
      const Rgb before = obs.pixel(x, y);
      const double t0 = nowMs();
      obs.button(true);
      double t = NAN;
      while (nowMs() - t0 < 1000)
        if (obs.pixel(x, y) != before) {
          t = nowMs() - t0;
          break;
        }
      obs.button(false);
      lat[k].push_back(t);
      sleepMs(37);  // out of step with the 250 ms tick
    }
    obs.stop(pid);
  }
  const Stats g = stats(lat[0]), f = stats(lat[1]);
  row("click to paint, " + std::to_string(n) + " presses: median / p99 (ms)", fmt(g.median, 2) + " / " + fmt(g.p99, 2),
      fmt(f.median, 2) + " / " + fmt(f.p99, 2), g.median / f.median);
  if (g.n < static_cast<std::size_t>(n) || f.n < static_cast<std::size_t>(n))
    row("presses that painted nothing within 1 s", std::to_string(n - g.n), std::to_string(n - f.n), NAN);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "startup" && argc == 5) return cmdStartup(std::atoi(argv[2]), argv[3], argv[4]);
  if (cmd == "memory" && argc == 5) return cmdMemory(std::atoi(argv[2]), argv[3], argv[4]);
  if (cmd == "idle" && argc == 7) return cmdIdle(std::atof(argv[2]), argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
  if (cmd == "blink" && argc == 7) return cmdBlink(std::atoi(argv[2]), argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
  if (cmd == "click" && argc == 5) return cmdClick(std::atoi(argv[2]), argv[3], argv[4]);
  std::fprintf(stderr, "usage: see the head of bench/wine_probe.cpp\n");
  return 2;
}
