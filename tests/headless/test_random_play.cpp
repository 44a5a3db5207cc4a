// Random play across every phase: clicks, ticks, Start!, New Game and level
// choices, with the game's invariants checked after every event. Each run is
// seeded and prints its seed; the game's own draw from the clock (target line
// and seed) is replaced after every Start!, so that a run replays exactly.
// QUINTAP_RANDOM_EVENTS sets the events per seed (bench/soak.sh runs a million)
// and QUINTAP_RANDOM_SEED adds a seed of one's own, to replay a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "game/game.h"
#include "game/state.h"
#include "tests/headless/harness.h"
#include "ui/newwin000.h"

using namespace quintap;
using namespace harness;

namespace {

bool validPhase(int c) { return c == 100 || (c >= -1 && c <= 16); }

void checkInvariants(bool gameStarted) {
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    ASSERT_TRUE(st[i] == 0 || st[i] == 1 || st[i] == 10) << st[i];
    const char* colour = st[i] == 0 ? "#bebebe" : st[i] == 1 ? "#ff0000" : "#0000ff";
    // Until the game first colours a cell it keeps the toolkit's default.
    EXPECT_TRUE(hasColour(newvbtn[i], colour) || (st[i] == 0 && !newvbtn[i]->isSet(WSNbackColor)));
  }
  ASSERT_TRUE(validPhase(co)) << co;
  ASSERT_TRUE(level >= 1 && level <= 3) << level;
  EXPECT_GE(quintap::round, 1);
  const bool over = score_you >= 5 || score_com >= 5;
  EXPECT_EQ(co == 100, over) << score_you << " : " << score_com;
  EXPECT_FALSE(score_you >= 5 && score_com >= 5);

  const struct {
    WSCvbtn** squares;
    int score;
    WSCvbtn* side;
  } sides[] = {{newvbtn_score_you, score_you, newvbtn_you}, {newvbtn_score_com, score_com, newvbtn_com}};
  for (const auto& s : sides) {
    for (int k = 0; k < 5; ++k) {
      const bool lit = k < std::min(s.score, 5);
      EXPECT_TRUE(hasColour(s.squares[k], lit ? "#ffff00" : "#bebebe")) << s.squares[k]->getInstanceName();
      if (!lit) {
        EXPECT_FALSE(blinking(s.squares[k])) << s.squares[k]->getInstanceName();
      }
    }
    EXPECT_EQ(blinking(s.side), co == 100 && s.score >= 5) << s.side->getInstanceName();
  }

  const bool locked = co == 100 || co == 16 || co == 15 || (co >= 11 && co <= 13);
  for (int i = 0; i < 25 && locked; ++i)
    EXPECT_FALSE(newvbtn[i]->getSensitive()) << "cell " << i << " in phase " << co;
  EXPECT_EQ(det(newvbtn_start), co >= 14 && co <= 16 ? 1 : 0) << "phase " << co;
  EXPECT_EQ(det(newpull_level), gameStarted ? 0 : 1);
}

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string phaseName(int c) {
  if (c == 100) return "game over";
  if (c >= 15) return "pause";
  if (c == 14) return "ready";
  if (c >= 10) return "countdown";
  if (c >= 0) return "battle";
  return "time-up";
}

class RandomPlay : public Game, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomPlay, InvariantsHoldAfterEveryEvent) {
  const unsigned seed = GetParam();
  std::cout << "random play seed " << seed << std::endl;
  RecordProperty("seed", static_cast<int>(seed));
  std::mt19937 rng(seed);
  bool gameStarted = false;
  std::map<std::string, int> seen;
  int style = 0;

  const long events = envNumber("QUINTAP_RANDOM_EVENTS", 6000);
  for (long e = 0; e < events; ++e) {
    // Stretches of play in one style, so that rounds run their whole course:
    // defending (every computer line broken), idle (the computer plays alone),
    // or clicking about.
    if (e % 300 == 0) style = static_cast<int>(rng() % 3);
    const unsigned pick = rng() % 1000;
    std::string what;
    if (pick < 10 || (co == 100 && pick < 60)) {
      ASSERT_TRUE(pressNewGame());
      gameStarted = false;
      what = "New Game";
    } else if (pick < 40) {
      const long v = 1 + static_cast<long>(rng() % 3);
      EXPECT_EQ(chooseLevel(v), !gameStarted);
      what = "level " + std::to_string(v);
    } else if (pick < 100) {
      if (pressStart()) {
        // The game drew its line from the clock: replace line and seed.
        gameStarted = true;
        setTarget(static_cast<int>(rng() % 12));
        std::srand(rng());
      }
      what = "Start!";
    } else if (pick < 400 && style != 1) {
      const int i = static_cast<int>(rng() % 25);
      pressCell(i);
      what = "press cell " + std::to_string(i);
    } else {
      tick();
      what = "tick";
      if (style == 0) {
        blockComputer(true);
        what += ", block";
      }
    }
    ++seen[phaseName(co)];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", event " + std::to_string(e) + ": " + what);
    checkInvariants(gameStarted);
    if (HasFailure()) return;
  }
  for (const auto& p : seen) std::cout << "  " << p.first << ": " << p.second << " events" << std::endl;
  for (const char* phase : {"ready", "countdown", "battle", "time-up", "pause", "game over"})
    EXPECT_GT(seen[phase], 0) << "never reached " << phase;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 2u, 3u, 4u));
INSTANTIATE_TEST_SUITE_P(ChosenSeed, RandomPlay,
                         ::testing::Values(static_cast<unsigned>(envNumber("QUINTAP_RANDOM_SEED", 5))));

}  // namespace
