// What bench/balance finds without exception over millions of rounds, and the
// computer's rules promise: a player who never clicks loses every round, on a
// tick the rules bound; and whatever the player does, the computer claims at
// most one cell a tick, only on its own line at Beginner and only there or on
// a block at Normal. No win rate is asserted here: that is measured, not held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "game/state.h"
#include "tests/headless/harness.h"
#include "ui/newwin000.h"

using namespace quintap;
using namespace harness;

namespace {

bool inBattle() { return co >= 0 && co <= 9; }

// Start! with this target line and seed, then the countdown to the "Start!"
// tick, on which the computer makes its first claim.
void startRound(int line, unsigned seed) {
  for (int i = 0; i < 5 && banner().rfind("Round ", 0) != 0; ++i) nextCountdown();
  ASSERT_EQ(banner().rfind("Round ", 0), 0u) << "no ready banner";
  ASSERT_TRUE(pressStart());
  setTarget(line);
  std::srand(seed);
  for (int i = 0; i < 5 && banner() != "Start!"; ++i) nextCountdown();
  ASSERT_EQ(banner(), "Start!");
}

bool onLine(const Line& line, int cell) {
  return cell >= line.first && cell <= line.last && (cell - line.first) % line.step == 0;
}

// The cells the computer may claim on the next tick at Normal: its own line,
// and the end cells of lines in which the player holds four (a block).
std::set<int> normalMayClaim() {
  std::set<int> cells;
  for (int i = com_st_init; i <= com_st_over; i += com_st_step) cells.insert(i);
  for (const Line& line : lines) {
    const int sum = lineSum(line);
    if (sum != 4 * kYou && sum != 4 * kYou + kCom) continue;
    cells.insert(line.first);
    cells.insert(line.last);
  }
  return cells;
}

class BalanceGuard : public Game, public ::testing::WithParamInterface<int> {};

// Every target line, two games' worth of rounds, all lost. Five claims make a
// line and are judged a tick after the fifth: Beginner and Expert claim on
// every tick without a player's line to block, so they win on the fifth tick
// after "Start!"; Normal skips ticks, never claims twice, so never sooner.
TEST_P(BalanceGuard, NoClicksLosesEveryRoundOnTheTickTheRulesBound) {
  const int lvl = GetParam();
  ASSERT_TRUE(chooseLevel(lvl));
  for (int line = 0; line < kLines; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    startRound(line, 1000 * lvl + line);
    int ticks = 0;
    while (inBattle() && ticks < 50) {
      tick();
      ++ticks;
    }
    if (lvl == 2) {
      EXPECT_GE(ticks, 5);
    } else {
      EXPECT_EQ(ticks, 5);
    }
    // Each round gives the computer one point: its walk completes one line.
    const int lost = line % 5 + 1;
    EXPECT_EQ(score_com, lost);
    EXPECT_EQ(score_you, 0);
    EXPECT_EQ(banner(), lost < 5 ? "You LOSE!" : "Game Set...You LOSE!");
    if (lost == 5) {
      ASSERT_TRUE(pressNewGame());
      ASSERT_TRUE(chooseLevel(lvl));
    }
  }
}

// A quick player keeping to a line of its own, with stray clicks: every tick
// of every round checked against the computer's rules.
TEST_P(BalanceGuard, ComputerClaimsAtMostOneCellATickAndOnlyWhereItsRulesAllow) {
  const int lvl = GetParam();
  const unsigned seed = 7 + lvl;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  ASSERT_TRUE(chooseLevel(lvl));
  for (int round = 0; round < 60; ++round) {
    if (co == 100) {
      ASSERT_TRUE(pressNewGame());
      ASSERT_TRUE(chooseLevel(lvl));
    }
    const int target = rng() % kLines;
    startRound(target, rng());
    const Line mine = lines[rng() % kLines];
    for (int n = 0; inBattle() && n < 50; ++n) {
      for (unsigned k = rng() % 3; k > 0; --k) {
        int cell = rng() % 25;  // a stray click, one time in four
        if (rng() % 4)
          for (int i = mine.first; i <= mine.last; i += mine.step)
            if (st[i] != kYou) {
              cell = i;
              break;
            }
        ASSERT_TRUE(pressCell(cell));
      }
      int before[25];
      std::copy(st, st + 25, before);
      const std::set<int> allowed = normalMayClaim();
      tick();
      int claimed = 0;
      for (int i = 0; i < 25; ++i) {
        if (st[i] != kCom || before[i] == kCom) continue;
        ++claimed;
        const Line own{com_st_init, com_st_step, com_st_over};
        if (lvl == 1) {
          EXPECT_TRUE(onLine(own, i)) << "Beginner claimed cell " << i << " off its line";
        }
        if (lvl == 2) {
          EXPECT_TRUE(allowed.count(i)) << "Normal claimed cell " << i;
        }
      }
      ASSERT_LE(claimed, 1) << "round " << round << ", battle tick " << n;
    }
    ASSERT_FALSE(inBattle()) << "a battle outlasted its ten seconds";
  }
}

std::string levelName(const ::testing::TestParamInfo<int>& p) {
  const char* const names[] = {"", "Beginner", "Normal", "Expert"};
  return names[p.param];
}
INSTANTIATE_TEST_SUITE_P(Levels, BalanceGuard, ::testing::Values(1, 2, 3), levelName);

}  // namespace
