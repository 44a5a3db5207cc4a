// The cost of one battle tick of the game core on the headless backend: judge
// both sides, then let the computer move. A battle that a side has won starts
// again from the board as Start! left it; that reset is timed too (pausing the
// clock every few ticks would cost more than the reset itself).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "toolkit/headless/WSHdriver.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace {

struct Snapshot {
  int st[25];
  int init, step, over, temp;
};

Snapshot take() {
  Snapshot s;
  std::memcpy(s.st, quintap::st, sizeof s.st);
  s.init = quintap::com_st_init;
  s.step = quintap::com_st_step;
  s.over = quintap::com_st_over;
  s.temp = quintap::com_st_temp;
  return s;
}

// Back to the battle's first tick, cells and their colours together.
void restore(const Snapshot& s) {
  for (int i = 0; i < 25; ++i) {
    if (quintap::st[i] == s.st[i]) continue;
    quintap::st[i] = s.st[i];
    quintap::newvbtn[i]->setProperty(WSNbackColor, WSCvariant(quintap::kNeutralColour));
  }
  quintap::com_st_init = s.init;
  quintap::com_st_step = s.step;
  quintap::com_st_over = s.over;
  quintap::com_st_temp = s.temp;
}

// Boots the game, chooses the level, presses Start! and waits out the countdown.
Snapshot toBattle(long level) {
  wsh::reset();
  wsh::boot();
  wsh::tick(4);  // the first countdown tick: "Round 1 Ready", board open
  if (!wsh::chooseValue(quintap::newpull_level, level)) std::abort();
  std::srand(1);
  if (!wsh::press(quintap::newvbtn_start)) std::abort();
  for (int i = 0; i < 40 && quintap::co > 9; ++i) wsh::tick();
  if (quintap::co > 9) std::abort();
  return take();
}

void BM_BattleTick(benchmark::State& state) {
  const Snapshot start = toBattle(state.range(0));
  long won = 0;
  for (auto _ : state) {
    int you = quintap::judge("you");
    int com = you ? 0 : quintap::judge("com");
    if (!you && !com) quintap::comTurn();
    benchmark::DoNotOptimize(you);
    benchmark::DoNotOptimize(com);
    if (you || com) {
      restore(start);
      ++won;
    }
  }
  if (won) state.counters["ticks_per_battle"] = static_cast<double>(state.iterations()) / won;
}
// The suite's table shows median [min-max] over the repetitions: Google
// Benchmark's aggregates give the median, these the rest.
double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_BattleTick)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);

// The same without a computer move: what judging alone costs.
void BM_JudgeBoth(benchmark::State& state) {
  toBattle(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(quintap::judge("you"));
    benchmark::DoNotOptimize(quintap::judge("com"));
  }
}
BENCHMARK(BM_JudgeBoth)->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);

}  // namespace

BENCHMARK_MAIN();
