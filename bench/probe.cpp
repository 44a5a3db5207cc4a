// The observer and driver of the benchmark suite: an ordinary X client on the
// suite's own Xvfb. It starts the game and the floor, sees their windows map
// (SubstructureNotify on the root window), reads /proc, clicks with XTest and
// reads pixels, and prints table rows: figure | game | floor | ratio | target | met.
//   bench_probe startup N GAME FLOOR [NOTE]
//   bench_probe memory N GAME FLOOR
//   bench_probe idle SECONDS GAME FLOOR
//   bench_probe click N GAME FLOOR
//   bench_probe rhythm LABEL WSFILE FLOORFILE
//   bench_probe core CSVFILE
// Nothing here fails on a slow figure: the met column is for the reader.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "measure.h"

namespace {

using namespace measure;

// --- the table ---

// One line of the table. `met` is empty when the figure has no target.
void row(const std::string& figure, const std::string& game, const std::string& floor,
         double ratio, const std::string& target = "", const char* met = nullptr) {
  std::printf("%s|%s|%s|%s|%s|%s\n", figure.c_str(), game.c_str(), floor.c_str(),
              std::isnan(ratio) ? "-" : fmt(ratio, 2).c_str(), target.c_str(), met ? met : "");
  std::fflush(stdout);
}

// Every target of the table: the game's figure at most `most` (in `unit`),
// and at most `timesFloor` times the floor's; NAN where there is no such bound.
// `either` bounds the figure's size whatever its sign (a drift), and a ratio of
// two such figures means nothing.
struct Target {
  const char* figure;
  double most;
  double timesFloor;
  const char* unit;
  bool either;
};
const Target kTargets[] = {
    {"start-up", NAN, 1.15, "", false},
    {"memory", NAN, 1.15, "", false},
    {"dependency weight", NAN, 1.1, "", false},
    {"idle CPU", NAN, 1.5, "", false},
    {"idle context switches", 4.5, NAN, "/s", false},
    {"blinking CPU", 2, NAN, " ms/s", false},
    {"blinking wake-ups", NAN, 1.1, "", false},
    {"click median", 2, 1.2, " ms", false},
    {"click p99", 8, NAN, " ms", false},
    {"rhythm idle p99", 3, NAN, " ms", false},
    {"rhythm busy p99", NAN, 1, "", false},
    {"drift", 1, NAN, " ms", true},
};

const Target& target(const std::string& figure) {
  for (const Target& t : kTargets)
    if (figure == t.figure) return t;
  die("no target for " + figure);
}

std::string bound(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string targetText(const Target& t) {
  if (t.either) return "within +-" + bound(t.most) + t.unit;
  std::string text;
  if (!std::isnan(t.most)) text = "<= " + bound(t.most) + t.unit;
  if (!std::isnan(t.timesFloor)) {
    if (!text.empty()) text += " and ";
    text += t.timesFloor == 1 ? "<= floor" : "<= " + bound(t.timesFloor) + " x floor";
  }
  return text;
}

bool meets(const Target& t, double game, double floor) {
  const double v = t.either ? std::fabs(game) : game;
  if (std::isnan(v)) return false;
  if (!std::isnan(t.most) && v > t.most) return false;
  return std::isnan(t.timesFloor) || v <= t.timesFloor * floor;
}

// A row with a target: the ratio from the two figures, the verdict from the
// table (and `sound`, false when the measurement itself went wrong).
void judged(const std::string& label, const std::string& gameText, const std::string& floorText,
            double game, double floor, const std::string& figure, bool sound = true) {
  const Target& t = target(figure);
  row(label, gameText, floorText, t.either ? NAN : game / floor, targetText(t),
      sound && meets(t, game, floor) ? "yes" : "NO");
}

// --- processes ---

pid_t spawn(const std::string& cmd) {
  std::vector<std::string> words;
  std::istringstream in(cmd);
  for (std::string w; in >> w;) words.push_back(w);
  return spawnArgv(words, cmd);
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
}

// Bytes of the files a process maps: the binary and its shared libraries, and
// every mapped file (locale archive, font caches, ...).
struct Weight {
  double libsMiB = 0;
  double allMiB = 0;
};

Weight weight(pid_t pid) {
  char exe[4096] = {0};
  const std::string self = "/proc/" + std::to_string(pid);
  if (readlink((self + "/exe").c_str(), exe, sizeof exe - 1) < 0) die("cannot read the exe link");
  std::set<std::string> files;
  std::istringstream maps(slurp(self + "/maps"));
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) files.insert(line.substr(slash));
  }
  Weight w;
  for (const std::string& f : files) {
    struct stat sb;
    if (stat(f.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) continue;
    const double mib = sb.st_size / 1048576.0;
    w.allMiB += mib;
    if (f == exe || f.find(".so") != std::string::npos) w.libsMiB += mib;
  }
  return w;
}

// --- the X side ---

// Its programs' windows are the first ones to map after their start.
class Observer : public XObserver {
public:
  // Waits for the next top-level window to map; returns it and when the event
  // was read (ms, CLOCK_MONOTONIC), or 0 after the deadline.
  Window waitMap(double timeoutMs, double* when) {
    const double end = nowMs() + timeoutMs;
    for (;;) {
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == MapNotify && e.xmap.event == root_ && !e.xmap.override_redirect) {
          *when = nowMs();
          return e.xmap.window;
        }
      }
      const double left = end - nowMs();
      if (left <= 0) return 0;
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::ceil(left)));
    }
  }

  // Starts a program and waits for its window.
  Window start(const std::string& cmd, pid_t* pid, double* mapMs = nullptr) {
    drain();
    const double t0 = nowMs();
    *pid = spawn(cmd);
    double t1;
    const Window w = waitMap(10000, &t1);
    if (!w) die("no window mapped by " + cmd);
    if (mapMs) *mapMs = t1 - t0;
    return w;
  }

  void raise(Window w) {
    XRaiseWindow(d_, w);
    XSync(d_, False);
  }

  Rgb pixel(int x, int y) {
    const Rgb p = XObserver::pixel(x, y);
    if (p.r < 0) die("cannot read a pixel");
    return p;
  }
};

// --- start-up, memory, weight ---

int cmdStartup(int n, const std::string& game, const std::string& floor, const std::string& note) {
  Observer obs;
  std::vector<double> g, f;
  // Interleaved, so that whatever the machine does meanwhile falls on both.
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 2; ++k) {
      pid_t pid;
      double ms;
      obs.start(k == 0 ? game : floor, &pid, &ms);
      (k == 0 ? g : f).push_back(ms);
      stop(pid);
      sleepMs(100);
    }
  }
  const Stats sg = stats(g), sf = stats(f);
  judged("start-up, exec to window mapped (ms, " + std::to_string(n) + " runs" + note + ")", range(sg, 1),
         range(sf, 1), sg.median, sf.median, "start-up");
  return 0;
}

int cmdMemory(int n, const std::string& game, const std::string& floor) {
  Observer obs;
  std::vector<double> rss[2], hwm[2];
  Weight w[2];
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 2; ++k) {
      pid_t pid;
      obs.start(k == 0 ? game : floor, &pid);
      sleepMs(2000);
      const std::string st = slurp("/proc/" + std::to_string(pid) + "/status");
      rss[k].push_back(statusField(st, "VmRSS:") / 1024.0);
      hwm[k].push_back(statusField(st, "VmHWM:") / 1024.0);
      w[k] = weight(pid);
      stop(pid);
      sleepMs(100);
    }
  }
  const std::string runs = std::to_string(n) + " runs";
  const Stats r0 = stats(rss[0]), r1 = stats(rss[1]), h0 = stats(hwm[0]), h1 = stats(hwm[1]);
  judged("memory VmRSS 2 s after map (MiB, " + runs + ")", range(r0, 2), range(r1, 2), r0.median, r1.median,
         "memory");
  judged("memory VmHWM 2 s after map (MiB, " + runs + ")", range(h0, 2), range(h1, 2), h0.median, h1.median,
         "memory");
  judged("dependency weight: binary + shared libs (MiB)", fmt(w[0].libsMiB, 2), fmt(w[1].libsMiB, 2),
         w[0].libsMiB, w[1].libsMiB, "dependency weight");
  row("all mapped files (MiB)", fmt(w[0].allMiB, 2), fmt(w[1].allMiB, 2), w[0].allMiB / w[1].allMiB);
  return 0;
}

// --- idle cost ---

// Per-window rates of several processes measured side by side.
struct Rates {
  std::vector<double> cpu, wakeups;
};

std::vector<Rates> measureIdle(const std::vector<pid_t>& pids, double seconds) {
  const int windows = std::max(1, static_cast<int>(seconds / 5));
  const double step = seconds * 1000 / windows;
  std::vector<Rates> out(pids.size());
  std::vector<Usage> before(pids.size());
  double t = nowMs();
  for (std::size_t i = 0; i < pids.size(); ++i) before[i] = usage(pids[i]);
  for (int w = 0; w < windows; ++w) {
    sleepMs(t + step - nowMs());
    const double t2 = nowMs();
    for (std::size_t i = 0; i < pids.size(); ++i) {
      const Usage u = usage(pids[i]);
      const double s = (t2 - t) / 1000;
      out[i].cpu.push_back((u.cpuMs - before[i].cpuMs) / s);
      out[i].wakeups.push_back((u.switches - before[i].switches) / s);
      before[i] = u;
    }
    t = t2;
  }
  return out;
}

// Cell geometry inside the window, the same in the game and the floor.
int cellX(int i) { return 20 + 40 * (i % 5) + 20; }
int cellY(int i) { return 70 + 40 * (i / 5) + 20; }

// A round lost without a click, at Beginner: Start!, then the computer's first
// score square changes once its line is complete. The pause after a lost round
// blinks as much as after a won one: five cells, then one score square.
bool loseRound(Observer& obs, Window w) {
  obs.raise(w);
  int ox, oy;
  obs.origin(w, &ox, &oy);
  const int sqX = ox + 20 + 7, sqY = oy + 50 + 7;
  const Rgb square = obs.pixel(sqX, sqY);
  obs.click(ox + 120, oy + 360);  // Start!
  // The board opens 3 to 4 s after Start!, the line is complete 1.25 s later.
  const double end = nowMs() + 8000;
  while (nowMs() < end) {
    if (obs.pixel(sqX, sqY) != square) return true;
    sleepMs(20);
  }
  return false;
}

int cmdIdle(double seconds, const std::string& game, const std::string& floor) {
  Observer obs;
  pid_t gp, fp;
  obs.start(game, &gp);
  obs.start(floor, &fp);
  // The first countdown tick opens the board: from then on the game is in its ready phase.
  sleepMs(3000);
  std::vector<Rates> r = measureIdle({gp, fp}, seconds);
  stop(gp);

  stop(fp);

  // Against a floor that blinks as much, on its timer's grid.
  pid_t bp, bfp;
  obs.start(floor + " --blink", &bfp);
  const Window bw = obs.start(game, &bp);
  sleepMs(1500);
  const bool lost = loseRound(obs, bw);
  std::vector<Rates> b;
  if (lost) b = measureIdle({bp, bfp}, seconds);
  stop(bp);
  stop(bfp);

  const std::string span = fmt(seconds, 0) + " s in 5 s windows";
  const Stats gc = stats(r[0].cpu), fc = stats(r[1].cpu);
  const Stats gw = stats(r[0].wakeups), fw = stats(r[1].wakeups);
  judged("idle, ready phase: CPU (ms/s, " + span + ")", range(gc, 3), range(fc, 3), gc.median, fc.median,
         "idle CPU");
  judged("idle, ready phase: context switches (/s)", range(gw, 2), range(fw, 2), gw.median, fw.median,
         "idle context switches");
  if (!lost) {
    judged("idle, blinking pause after a round lost", "round not lost", "-", NAN, NAN, "blinking CPU");
    return 0;
  }
  const Stats bc = stats(b[0].cpu), bfc = stats(b[1].cpu);
  const Stats bwk = stats(b[0].wakeups), bfw = stats(b[1].wakeups);
  judged("idle, blinking after a round lost: CPU (ms/s)", range(bc, 3), range(bfc, 3), bc.median, bfc.median,
         "blinking CPU");
  judged("idle, blinking after a round lost: context switches (/s, the floor blinking)", range(bwk, 2),
         range(bfw, 2), bwk.median, bfw.median, "blinking wake-ups");
  return 0;
}

// --- click to paint ---

// Press on a cell, then read its pixel until its colour changes.
std::vector<double> pressLatencies(Observer& obs, Window w, int n) {
  obs.raise(w);
  int ox, oy;
  obs.origin(w, &ox, &oy);
  std::vector<double> out;
  for (int k = 0; k < n; ++k) {
    const int i = k % 25;
    const int x = ox + cellX(i), y = oy + cellY(i);
    obs.moveTo(x, y);
    sleepMs(5);  // let the pointer's own events be handled first
    const Rgb before = obs.pixel(x, y);
    const double t0 = nowMs();
    obs.press(true);
    double t1 = NAN;
    while (nowMs() - t0 < 1000) {
      if (obs.pixel(x, y) != before) {
        t1 = nowMs();
        break;
      }
    }
    obs.press(false);
    obs.sync();
    out.push_back(t1 - t0);  // NaN when nothing changed within a second
    sleepMs(37);             // out of step with the 250 ms tick
  }
  return out;
}

int cmdClick(int n, const std::string& game, const std::string& floor) {
  Observer obs;
  std::vector<double> lat[2];
  for (int k = 0; k < 2; ++k) {
    pid_t pid;
    const Window w = obs.start(k == 0 ? game : floor, &pid);
    sleepMs(1500);  // the game's first countdown tick opens the board
    lat[k] = pressLatencies(obs, w, n);
    stop(pid);
  }
  int missed[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const auto end = std::remove_if(lat[k].begin(), lat[k].end(), [](double v) { return std::isnan(v); });
    missed[k] = static_cast<int>(lat[k].end() - end);
    lat[k].erase(end, lat[k].end());
  }
  const Stats g = stats(lat[0]), f = stats(lat[1]);
  std::string label = "click to paint: median (ms, " + std::to_string(n) + " presses)";
  if (missed[0] || missed[1])
    label += ", no change seen: game " + std::to_string(missed[0]) + " floor " + std::to_string(missed[1]);
  judged(label, range(g, 3), range(f, 3), g.median, f.median, "click median", missed[0] == 0);
  judged("click to paint: p99 (ms)", fmt(g.p99, 3), fmt(f.p99, 3), g.p99, f.p99, "click p99");
  return 0;
}

// --- rhythm ---

// Deviations of each tick from its schedule t0 + k x period. The phase t0 is
// the median over the run, so that one late first tick (the window's first
// paint) does not shift every other; drift is how far the phase moved from
// the first ticks to the last ones.
struct Rhythm {
  std::size_t n = 0;
  double meanPeriod = NAN, p50 = NAN, p99 = NAN, max = NAN, drift = NAN;
};

Rhythm rhythm(const std::vector<double>& t, double periodMs) {
  Rhythm r;
  r.n = t.size();
  if (t.size() < 16) return r;
  std::vector<double> phase;
  for (std::size_t k = 0; k < t.size(); ++k) phase.push_back(t[k] - k * periodMs);
  const double t0 = stats(phase).median;
  std::vector<double> dev;
  for (double p : phase) dev.push_back(std::fabs(p - t0));
  // Mean period: the least-squares slope of time over tick number.
  double sk = 0, st = 0, skk = 0, skt = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    sk += k;
    st += t[k] - t[0];
    skk += double(k) * k;
    skt += k * (t[k] - t[0]);
  }
  const double n = static_cast<double>(t.size());
  r.meanPeriod = (n * skt - sk * st) / (n * skk - sk * sk);
  r.p50 = percentile(dev, 50);
  r.p99 = percentile(dev, 99);
  r.max = *std::max_element(dev.begin(), dev.end());
  const std::size_t m = 8;
  const std::vector<double> first(phase.begin(), phase.begin() + m), last(phase.end() - m, phase.end());
  r.drift = stats(last).median - stats(first).median;
  return r;
}

int cmdRhythm(const std::string& label, const std::string& wsFile, const std::string& floorFile) {
  std::map<int, std::vector<double>> ws;  // period in ticks -> stamps (ms)
  {
    std::ifstream in(wsFile);
    int period;
    long long ns;
    while (in >> period >> ns) ws[period].push_back(ns / 1e6);
  }
  std::vector<double> floor;
  {
    std::ifstream in(floorFile);
    long long ns;
    while (in >> ns) floor.push_back(ns / 1e6);
  }
  if (ws[1].empty() || ws[4].empty() || floor.empty()) die("no ticks recorded for " + label);
  // The floor's every fourth timeout is its one-second rhythm.
  std::vector<double> floor4;
  for (std::size_t k = 3; k < floor.size(); k += 4) floor4.push_back(floor[k]);

  struct Series {
    const char* name;
    double period;
    const std::vector<double>& game;
    const std::vector<double>& floor;
  } series[] = {{"battle tick 250 ms", 250, ws[1], floor}, {"countdown tick 1 s", 1000, ws[4], floor4}};
  for (const Series& s : series) {
    const Rhythm g = rhythm(s.game, s.period), f = rhythm(s.floor, s.period);
    const std::string head = "rhythm " + label + ", " + s.name + ": ";
    row(head + "mean period (ms, " + std::to_string(g.n) + " ticks)", fmt(g.meanPeriod, 3),
        fmt(f.meanPeriod, 3), g.meanPeriod / f.meanPeriod);
    row(head + "p50 deviation from schedule (ms)", fmt(g.p50, 3), fmt(f.p50, 3), g.p50 / f.p50);
    judged(head + "p99 deviation from schedule (ms)", fmt(g.p99, 3), fmt(f.p99, 3), g.p99, f.p99,
           label == "idle" ? "rhythm idle p99" : "rhythm busy p99");
    row(head + "max deviation from schedule (ms)", fmt(g.max, 3), fmt(f.max, 3), g.max / f.max);
    judged(head + "total drift (ms)", fmt(g.drift, 3), fmt(f.drift, 3), g.drift, f.drift, "drift");
  }
  return 0;
}

// --- game core ---

// Google Benchmark's CSV of aggregates only (bench_core adds min and max to
// its own): name_median, name_min, name_max; their iterations column counts
// the repetitions.
int cmdCore(const std::string& csv) {
  std::ifstream in(csv);
  std::map<std::string, Stats> runs;
  std::vector<std::string> order;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '"') continue;
    const std::string full = line.substr(1, line.find('"', 1) - 1);
    const std::size_t cut = full.rfind('_');
    if (cut == std::string::npos) continue;
    const std::string name = full.substr(0, cut), stat = full.substr(cut + 1);
    std::vector<std::string> f;
    std::istringstream cells(line.substr(full.size() + 3));
    for (std::string c; std::getline(cells, c, ',');) f.push_back(c);
    // iterations, real_time, cpu_time, time_unit
    if (f.size() < 4) continue;
    double v = std::atof(f[1].c_str());
    if (f[3] == "us") v *= 1e3;
    if (f[3] == "ms") v *= 1e6;
    if (!runs.count(name)) order.push_back(name);
    Stats& s = runs[name];
    s.n = std::strtoul(f[0].c_str(), nullptr, 10);
    if (stat == "median") s.median = v;
    if (stat == "min") s.min = v;
    if (stat == "max") s.max = v;
  }
  if (order.empty()) die("no results in " + csv);
  for (const std::string& name : order) {
    const Stats& s = runs[name];
    row("game core, headless: " + name + " (ns, " + std::to_string(s.n) + " repetitions)", range(s, 1), "-",
        NAN, "report");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "startup" && (argc == 5 || argc == 6))
    return cmdStartup(std::atoi(argv[2]), argv[3], argv[4], argc == 6 ? std::string(", ") + argv[5] : "");
  if (cmd == "memory" && argc == 5) return cmdMemory(std::atoi(argv[2]), argv[3], argv[4]);
  if (cmd == "idle" && argc == 5) return cmdIdle(std::atof(argv[2]), argv[3], argv[4]);
  if (cmd == "click" && argc == 5) return cmdClick(std::atoi(argv[2]), argv[3], argv[4]);
  if (cmd == "rhythm" && argc == 5) return cmdRhythm(argv[2], argv[3], argv[4]);
  if (cmd == "core" && argc == 3) return cmdCore(argv[2]);
  std::fprintf(stderr,
               "usage: bench_probe startup N GAME FLOOR [NOTE]\n"
               "       bench_probe memory|idle|click N|SECONDS GAME FLOOR\n"
               "       bench_probe rhythm LABEL WSFILE FLOORFILE\n"
               "       bench_probe core CSVFILE\n");
  return 2;
}
