// How the levels play: whole games on the headless backend, the game's own
// procedures and the computer's own draws against modelled players, one cell
// of the table per level, strategy and clicking speed. Seeded: the same seed
// gives the same CSV, figure for figure.
//   bench_balance [--seed N] [--quick] CSVFILE
// Every share comes with its 95 % Wilson interval; a cell plays games until
// each of its intervals is under +-1 point (--quick: +-5 points).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/state.h"
#include "toolkit/headless/WSHdriver.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

using namespace quintap;

namespace {

[[noreturn]] void die(const std::string& msg) {
  std::fprintf(stderr, "bench_balance: %s\n", msg.c_str());
  std::exit(1);
}

// --- the player's own random stream, apart from the game's rand() ---

std::uint64_t mix(std::uint64_t x) {  // splitmix64's finaliser
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::uint64_t mix(std::initializer_list<std::uint64_t> parts) {
  std::uint64_t h = 0;
  for (std::uint64_t p : parts) h = mix(h ^ p);
  return h;
}

// Written out rather than std::lognormal_distribution, whose draws differ
// between standard libraries: a seed must replay anywhere.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  double uniform() { return ((s_ = mix(s_)) >> 11) * 0x1.0p-53; }  // [0, 1)
  int below(int n) { return static_cast<int>(uniform() * n); }
  // Log-normal with this mean and coefficient of variation: positive, skewed
  // to the slow side as human timings are.
  double lognormal(double mean, double cv) {
    const double s2 = std::log1p(cv * cv);
    const double u1 = 1.0 - uniform(), u2 = uniform();
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    return mean * std::exp(std::sqrt(s2) * z - s2 / 2);
  }

private:
  std::uint64_t s_;
};

// --- the modelled player ---

// Reaction to "Start!": simple visual reaction times of adults average about
// 200-250 ms, with a spread of a fifth or so from trial to trial (Woods et al.
// 2015, "Factors influencing the latency of simple reaction time", Front. Hum.
// Neurosci. 9:131). The first cell is chosen from the board as "Start!" shows it.
constexpr double kReactionMs = 250;
constexpr double kReactionCv = 0.2;
// Between clicks: the mean is the speed chosen for the cell of the table. A
// mouse moved to a neighbouring 40-pixel cell (Fitts' index of difficulty 1
// bit) takes some 150-250 ms (MacKenzie 1992, "Fitts' law as a research and
// design tool in human-computer interaction", HCI 7:91-139), so 4-7 clicks a
// second is a quick player; finger tapping on the spot tops out near 6-7 Hz, so
// 8 is a ceiling. Repeated aimed movements vary by about a quarter of their mean.
constexpr double kIntervalCv = 0.25;
// Clicks a second, every half from 2 to 8; 0: a player who never clicks.
const double kSpeeds[] = {0, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8};

enum Strategy { kOneLine, kFewest, kDefend, kStrategies };
const char* const kStrategyNames[kStrategies] = {"one line", "fewest clicks", "fewest + retake"};
const char* const kLevelNames[4] = {"", "Beginner", "Normal", "Expert"};

// How many cells of a line the player still has to click, and how many of
// them are the computer's.
struct Need {
  int clicks = 0;
  int com = 0;
};

Need need(const Line& line) {
  Need n;
  for (int i = line.first; i <= line.last; i += line.step) {
    if (st[i] != kYou) ++n.clicks;
    if (st[i] == kCom) ++n.com;
  }
  return n;
}

bool onLine(const Line& line, int cell) {
  return cell >= line.first && cell <= line.last && (cell - line.first) % line.step == 0;
}

int firstToClick(const Line& line) {
  for (int i = line.first; i <= line.last; i += line.step)
    if (st[i] != kYou) return i;
  return -1;
}

class Player {
public:
  Player(Strategy s, double cps, Rng& rng) : strategy_(s), cps_(cps), rng_(rng) {}

  // At "Start!": a fresh round.
  void startRound() { line_ = rng_.below(kLines); }
  double reactionMs() { return rng_.lognormal(kReactionMs, kReactionCv); }
  double intervalMs() { return rng_.lognormal(1000 / cps_, kIntervalCv); }

  // The cell to click next on the board as it is now; -1: nothing to click.
  int choose() {
    if (strategy_ == kOneLine) return firstToClick(lines[line_]);
    line_ = fewestLine();
    const Need own = need(lines[line_]);
    if (strategy_ == kDefend && own.clicks > 1) {
      const int cell = retake();
      if (cell >= 0) return cell;
    }
    return firstToClick(lines[line_]);
  }

private:
  // Fewest clicks, then fewest of the computer's cells (it is walking those);
  // among equals the line already being played, else one at random.
  int fewestLine() {
    int best[kLines], n = 0;
    Need bestNeed{6, 6};
    for (int l = 0; l < kLines; ++l) {
      const Need k = need(lines[l]);
      if (k.clicks == 0) continue;
      if (k.clicks < bestNeed.clicks || (k.clicks == bestNeed.clicks && k.com < bestNeed.com)) {
        bestNeed = k;
        n = 0;
      }
      if (k.clicks == bestNeed.clicks && k.com == bestNeed.com) best[n++] = l;
    }
    if (n == 0 || std::find(best, best + n, line_) != best + n) return line_;
    return best[rng_.below(n)];
  }

  // A line in which the computer holds three or four cells: one of them back,
  // on the player's own line if one is.
  int retake() {
    int threat = -1, most = 2;
    for (int l = 0; l < kLines; ++l) {
      const int com = need(lines[l]).com;
      if (com > most && com < 5) {
        most = com;
        threat = l;
      }
    }
    if (threat < 0) return -1;
    const Line& t = lines[threat];
    int pick = -1;
    for (int i = t.first; i <= t.last; i += t.step) {
      if (st[i] != kCom) continue;
      if (onLine(lines[line_], i)) return i;
      if (pick < 0) pick = i;
    }
    return pick;
  }

  Strategy strategy_;
  double cps_;
  Rng& rng_;
  int line_ = 0;
};

// --- driving the game ---

constexpr int kTickMs = static_cast<int>(WS_TICK_MS);
constexpr int kCountdownPeriod = 4;

unsigned long now() { return WSGIappTimer()->getTicks(); }

// Ticks on until "Round N Ready" shows: the countdown tick that finds the
// sequencer ready and leaves it so.
void toReady() {
  for (int i = 0; i < 64; ++i) {
    const int before = co;
    wsh::tick();
    if (now() % kCountdownPeriod == 0 && before == 14 && co == 14) return;
  }
  die("no \"Round N Ready\" within 16 s");
}

// Start!, then the countdown to the tick that shows "Start!" (on which the
// computer already makes its first claim). The game seeds rand() with the
// clock at Start!; the round's own seed replaces it, and the computer's line
// is drawn again from it as the game draws it.
void toBattle(unsigned roundSeed) {
  if (!wsh::press(newvbtn_start)) die("Start! refused the press");
  std::srand(roundSeed);
  const Line& line = lines[std::rand() % kLines];
  com_st_init = line.first;
  com_st_step = line.step;
  com_st_over = line.last;
  com_st_temp = com_st_init;
  for (int i = 0; i < 32 && co != 9; ++i) wsh::tick();
  if (co != 9) die("no \"Start!\" within 8 s of Start!");
}

bool inBattle() { return co >= 0 && co <= 9; }

// What the computer's rules promise whatever the player does, checked on
// every battle tick of the whole table: one claim at most, and at Beginner
// only cells of its own line (its walk and its repairs).
struct Guard {
  long ticks = 0;
  void check(const int before[25]) {
    ++ticks;
    int claimed = 0;
    for (int i = 0; i < 25; ++i) {
      if (st[i] != kCom || before[i] == kCom) continue;
      ++claimed;
      if (level == 1 && !onLine(Line{com_st_init, com_st_step, com_st_over}, i))
        die("the computer claimed cell " + std::to_string(i) + " off its line at Beginner");
    }
    if (claimed > 1) die("the computer claimed " + std::to_string(claimed) + " cells on one tick");
  }
};
Guard guard;

enum Outcome { kWon, kLost, kDrawn };

struct Round {
  Outcome outcome;
  int battleTicks;  // from the "Start!" tick to the tick that decided
};

// One battle: clicks land between ticks at their modelled times.
Round playBattle(Player* player, bool clicks) {
  const int you0 = score_you, com0 = score_com;
  const unsigned long t0 = now();
  double next = t0 * double(kTickMs);
  int cell = -1;
  if (clicks) {
    player->startRound();
    next += player->reactionMs();
    cell = player->choose();
  }
  int before[25];
  for (int n = 0; n < 64; ++n) {
    const double tickAt = (now() + 1) * double(kTickMs);
    while (clicks && next < tickAt) {
      if (cell >= 0 && st[cell] != kYou && !wsh::press(newvbtn[cell]))
        die("a cell refused a press in the battle");
      cell = player->choose();  // aimed at while the hand moves
      next += player->intervalMs();
    }
    std::memcpy(before, st, sizeof before);
    wsh::tick();
    if (score_you > you0) return {kWon, n + 1};
    if (score_com > com0) return {kLost, n + 1};
    if (!inBattle()) return {kDrawn, n + 1};
    guard.check(before);
  }
  die("a battle outlasted 16 s");
}

// --- figures ---

struct Share {
  double p, lo, hi;
};

// Wilson's score interval, 95 %: honest near 0 and 100 % too.
Share wilson(long k, long n) {
  const double z = 1.959963985, z2 = z * z;
  const double p = n ? double(k) / n : 0;
  const double c = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double h = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n));
  return {p, std::max(0.0, c - h), std::min(1.0, c + h)};
}

double halfWidth(long k, long n) {
  const Share s = wilson(k, n);
  return (s.hi - s.lo) / 2;
}

struct Cell {
  int level;
  Strategy strategy;
  double cps;
  long games = 0, gamesWon = 0, rounds = 0, won = 0, lost = 0, drawn = 0;
  long battleTicks = 0, maxTicks = 0, minTicks = 1 << 30;
};

bool firstGame = true;

void playGame(Cell& c, std::uint64_t seed, long game) {
  if (firstGame) {
    wsh::reset();
    wsh::boot();
    firstGame = false;
  } else if (!wsh::press(newvbtn_new)) {
    die("New Game refused the press");
  }
  if (!wsh::chooseValue(newpull_level, c.level)) die("the level menu refused the level");
  // Each game its own stream: a cell's first games stay the same however many it plays.
  using u64 = std::uint64_t;
  Rng rng(mix({seed, u64(c.level), u64(c.strategy), u64(c.cps * 10), u64(game)}));
  Player player(c.strategy, c.cps, rng);
  const bool clicks = c.cps > 0;
  for (int r = 0; r < 200; ++r) {
    toReady();
    toBattle(static_cast<unsigned>(rng.uniform() * 4294967296.0));
    const Round round = playBattle(&player, clicks);
    ++c.rounds;
    (round.outcome == kWon ? c.won : round.outcome == kLost ? c.lost : c.drawn)++;
    c.battleTicks += round.battleTicks;
    c.maxTicks = std::max<long>(c.maxTicks, round.battleTicks);
    c.minTicks = std::min<long>(c.minTicks, round.battleTicks);
    if (co == 100) {
      ++c.games;
      if (score_you > score_com) ++c.gamesWon;
      return;
    }
  }
  die("a game outlasted 200 rounds");
}

bool settled(const Cell& c, double target) {
  return c.games >= 200 && halfWidth(c.won, c.rounds) < target && halfWidth(c.lost, c.rounds) < target &&
         halfWidth(c.drawn, c.rounds) < target && halfWidth(c.gamesWon, c.games) < target;
}

std::string pct(long k, long n) {
  const Share s = wilson(k, n);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.2f", 100 * s.p, 100 * s.lo, 100 * s.hi);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  double target = 0.01;
  const char* csv = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--quick"))
      target = 0.05;
    else if (argv[i][0] != '-' && !csv)
      csv = argv[i];
    else
      die("usage: bench_balance [--seed N] [--quick] CSVFILE");
  }
  if (!csv) die("usage: bench_balance [--seed N] [--quick] CSVFILE");
  FILE* out = std::fopen(csv, "w");
  if (!out) die(std::string("cannot write ") + csv);
  std::fprintf(out,
               "level,strategy,clicks_per_s,games,rounds,won_pct,won_lo,won_hi,lost_pct,lost_lo,lost_hi,"
               "drawn_pct,drawn_lo,drawn_hi,games_won_pct,games_won_lo,games_won_hi,mean_round_s\n");

  const auto t0 = std::chrono::steady_clock::now();
  long rounds = 0;
  for (int level = 1; level <= 3; ++level) {
    // Each level's and strategy's rows together, for the plot's curves.
    for (int s = 0; s < kStrategies; ++s) {
      for (double cps : kSpeeds) {
        // Without clicks every strategy is the same player: one row, first.
        if (cps == 0 && s > 0) continue;
        Cell c{level, Strategy(s), cps};
        for (long g = 0; !settled(c, target); ++g) {
          if (g >= 100000) die("a cell did not settle in 100000 games");
          playGame(c, seed, g);
        }
        rounds += c.rounds;
        std::fprintf(out, "%s,%s,%g,%ld,%ld,%s,%s,%s,%s,%.2f\n", kLevelNames[level],
                     cps == 0 ? "no clicks" : kStrategyNames[s], cps, c.games, c.rounds,
                     pct(c.won, c.rounds).c_str(), pct(c.lost, c.rounds).c_str(),
                     pct(c.drawn, c.rounds).c_str(), pct(c.gamesWon, c.games).c_str(),
                     c.battleTicks * (kTickMs / 1000.0) / c.rounds);
        if (cps == 0)
          std::printf("%s, no clicks: lost %ld of %ld rounds, each %.2f to %.2f s after \"Start!\"\n",
                      kLevelNames[level], c.lost, c.rounds, c.minTicks * (kTickMs / 1000.0),
                      c.maxTicks * (kTickMs / 1000.0));
      }
    }
  }
  std::fclose(out);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%ld rounds in %.1f s: %.0f rounds/s; %ld battle ticks checked\n", rounds, secs, rounds / secs,
              guard.ticks);
  return 0;
}
