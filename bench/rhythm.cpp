// The rhythm of the application timer on the real backend: the game's two
// timer procedures, periods 4 (countdown) and 1 (battle), replaced by
// procedures that record when they run (CLOCK_MONOTONIC).
//   bench_rhythm FILE SECONDS   writes "period ns" lines to FILE, then quits
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "toolkit/ws.h"

namespace {

struct Stamp {
  int period;
  long long ns;
};
std::vector<Stamp> stamps;
long long endAt = 0;
const char* outFile = nullptr;
bool done = false;

long long nowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void record(int period) {
  const long long t = nowNs();
  if (done) return;
  stamps.push_back({period, t});
  if (t < endAt) return;
  done = true;
  FILE* f = std::fopen(outFile, "w");
  if (!f) {
    std::perror(outFile);
    WSGFquit(2);
    return;
  }
  for (const Stamp& s : stamps) std::fprintf(f, "%d %lld\n", s.period, s.ns);
  std::fclose(f);
  WSGFquit(0);
}

void countdown(unsigned char, void*) { record(4); }
void battle(unsigned char, void*) { record(1); }

// Registered as the game registers its own, in the same order.
void init() {
  WSGIappTimer()->addTimerProc(countdown, 4, nullptr);
  WSGIappTimer()->addTimerProc(battle, 1, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE SECONDS\n", argv[0]);
    return 2;
  }
  outFile = argv[1];
  const double secs = std::atof(argv[2]);
  stamps.reserve(static_cast<std::size_t>(secs * 5) + 16);
  endAt = nowNs() + static_cast<long long>(secs * 1e9);
  WSDappDev::setInitHandler(init);
  return WSGFmainLoop(1, argv);
}
