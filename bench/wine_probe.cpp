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

#include "measure.h"

namespace {

using namespace measure;

// The goal for every figure: within 1.15 times the floor's.
void row(const std::string& figure, const std::string& game, const std::string& floor, double ratio) {
  const char* met = std::isnan(ratio) ? "-" : ratio <= 1.15 ? "yes" : "no";
  std::printf("%s|%s|%s|%s|%s\n", figure.c_str(), game.c_str(), floor.c_str(), fmt(ratio, 2).c_str(), met);
  std::fflush(stdout);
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

// Window geometry shared by the game and the floor (client pixels at 96 dpi).
const int kComX = 207, kComY = 52;    // the computer's colour square, blue
const int kSquareX = 27, kSquareY = 57;  // the computer's first score square

class Observer : public XObserver {
public:
  // Starts a command and waits for its 240 x 460 window to map and show its
  // blue colour square: the first painted frame. Sets the window's origin.
  double start(const std::string& cmd, pid_t* pid) {
    drain();
    const double t0 = nowMs();
    *pid = spawnArgv({cmd}, cmd);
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
    origin(w, &ox, &oy);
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

  void button(bool down) {
    XTestFakeButtonEvent(d_, 1, down ? True : False, CurrentTime);
    XSync(d_, False);
  }

  int ox = 0, oy = 0;

private:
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
