// New Game from every phase, Exit, and the Game Level menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "tests/headless/harness.h"
#include "toolkit/headless/WSHdriver.h"
#include "ui/newwin000.h"

using namespace quintap;
using namespace harness;

namespace {

// Everything New Game may touch, to compare two states.
std::string snapshot() {
  std::string s;
  for (int c : st) s += std::to_string(c) + ",";
  for (int v : {co, quintap::round, score_you, score_com, get_score_you, get_score_com, com_st_init, com_st_step,
                com_st_over, com_st_temp, level})
    s += std::to_string(v) + ";";
  for (const WSCbase* w : wscore::widgets()) {
    s += w->getInstanceName() + (w->getSensitive() ? "+" : "-");
    for (int id = 0; id < WSN_COUNT; ++id) {
      const auto p = static_cast<WSPropertyId>(id);
      // An unset property is written as a tilde, so setting one to an empty text or zero still
      // shows as a change. The separators keep neighbouring values from running together.
      s += w->isSet(p) ? w->text(p) + "/" + std::to_string(w->number(p)) : "~";
      s += "|";
    }
  }
  return s;
}

// A named way to bring the game into one phase. The reach functions assume the game stands at
// Ready for round 1, and the order of the table must match the banners array in the New Game test,
// which is read by index.
const struct Phase {
  const char* name;
  std::function<void()> reach;
} kPhases[] = {
    {"ready", [] {}},
    {"countdown",
     [] {
       EXPECT_TRUE(pressStart());
       nextCountdown();
     }},
    {"battle",
     [] {
       toBattle();
       // blockComputer runs before each tick so that the computer does not finish its line and end
       // the round while the phase is being reached.
       for (int n = 0; n < 3; ++n) blockComputer(), tick();
     }},
    {"time-up",
     [] {
       toBattle();
       toTimeUp();
     }},
    {"pause after a draw",
     [] {
       toBattle();
       toTimeUp();
       nextCountdown();
     }},
    {"pause after a round won",
     [] {
       toBattle();
       // One whole row brings one point, which ends the round but not the game.
       take({15, 16, 17, 18, 19});
       tick();
     }},
    {"game over, the player won",
     [] {
       toBattle();
       // The full board holds twelve lines, more than the five points that end a game, so one
       // round is enough.
       for (int i = 0; i < 25; ++i) own(i);
       tick();
     }},
    {"game over, the computer won",
     [] {
       // The computer's own line brings one point a round, so losing the game takes five rounds;
       // toBattle carries on from the pause after each loss.
       for (int r = 0; r < 5; ++r) {
         toBattle();
         for (int i = com_st_init; i <= com_st_over; i += com_st_step) comClaim(i);
         tick();
       }
     }},
};

class NewGame : public Game {};

TEST_F(NewGame, FromEveryPhaseStartsAFreshGameAtTheChosenLevel) {
  // The banner expected in each phase, to prove that the phase was really reached before New Game
  // is pressed.
  const char* banners[] = {"Round 1 Ready", "3", "Start!", "0", "Time Up...Draw!", "You WIN!", "Game Set...You WIN!",
                           "Game Set...You LOSE!"};
  int n = 0;
  for (const Phase& phase : kPhases) {
    SCOPED_TRACE(phase.name);
    freshGame();
    // Normal rather than the Beginner level a fresh game has, so the level checks after New Game
    // show that the choice was kept.
    ASSERT_TRUE(chooseLevel(2));
    toReady();
    phase.reach();
    ASSERT_EQ(banner(), banners[n]);
    ++n;

    ASSERT_TRUE(pressNewGame());
    EXPECT_EQ(banner(), "New Game");
    EXPECT_EQ(co, 15);
    EXPECT_EQ(quintap::round, 1);
    EXPECT_EQ(score_you + score_com + get_score_you + get_score_com, 0);
    for (int i = 0; i < 25; ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      EXPECT_EQ(st[i], 0);
      EXPECT_TRUE(hasColour(newvbtn[i], "#bebebe"));
      EXPECT_FALSE(newvbtn[i]->getSensitive());
      EXPECT_FALSE(blinking(newvbtn[i]));
      EXPECT_EQ(gradation(newvbtn[i]), 1);
    }
    for (int k = 0; k < 5; ++k) {
      for (const WSCvbtn* sq : {newvbtn_score_you[k], newvbtn_score_com[k]}) {
        EXPECT_TRUE(hasColour(sq, "#bebebe")) << sq->getInstanceName();
        EXPECT_FALSE(blinking(sq)) << sq->getInstanceName();
      }
    }
    for (const WSCvbtn* side : {newvbtn_you, newvbtn_com}) {
      EXPECT_FALSE(blinking(side));
      EXPECT_EQ(gradation(side), 1);
    }
    EXPECT_EQ(det(newvbtn_start), 1);
    EXPECT_EQ(det(newpull_level), 1);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(newvlab_com_level->text(WSNlabelString), "Computer\n(Normal)");

    // Pressed again at once: the same state.
    const std::string once = snapshot();
    ASSERT_TRUE(pressNewGame());
    EXPECT_EQ(snapshot(), once);

    // Nothing of the abandoned round follows; the banner at the second countdown tick.
    nextCountdown();
    EXPECT_EQ(banner(), "New Game");
    // The wait counts down from 15, and its second tick brings Ready. The board must stay empty
    // meanwhile: a claim here would mean that the battle cut off by New Game was still running.
    EXPECT_EQ(co, 14);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(st[i], 0) << "the computer made a move at " << i;
    nextCountdown();
    EXPECT_EQ(banner(), "Round 1 Ready");
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(newvbtn[i]->acceptsInput()) << i;
    EXPECT_EQ(score_you + score_com, 0);
  }
}

TEST_F(NewGame, PressedAgainLaterTheWaitStartsOver) {
  toReady();
  ASSERT_TRUE(pressNewGame());
  nextCountdown();
  ASSERT_EQ(co, 14);
  ASSERT_TRUE(pressNewGame());
  // Had the second press not restarted the wait, this would be its second countdown tick and would
  // already bring the Ready banner.
  nextCountdown();
  EXPECT_EQ(banner(), "New Game");
  nextCountdown();
  EXPECT_EQ(banner(), "Round 1 Ready");
}

TEST_F(NewGame, StartWhileNewGameShowsBeginsRoundOneAtOnce) {
  toReady();
  ASSERT_TRUE(pressNewGame());
  ASSERT_TRUE(pressStart());
  // Start passes over the ready stage, so the cells stay locked and the next countdown tick shows
  // 3 instead of the Ready banner.
  EXPECT_FALSE(newvbtn[0]->getSensitive());
  nextCountdown();
  EXPECT_EQ(banner(), "3");
  EXPECT_EQ(quintap::round, 1);
}

using ExitDeathTest = Game;

TEST_F(ExitDeathTest, EndsTheProcessWithStatusOneInEveryPhase) {
  for (const Phase& phase : kPhases) {
    SCOPED_TRACE(phase.name);
    freshGame();
    toReady();
    phase.reach();
    // EXPECT_EXIT runs the statement in a child process, so the test itself survives the exit and
    // goes on to the next phase.
    EXPECT_EXIT(pressExit(), ::testing::ExitedWithCode(1), "");
  }
}

class Level : public Game {};

TEST_F(Level, MenuValueSetsTheLevelAndItsLabel) {
  EXPECT_EQ(level, 1);
  EXPECT_EQ(newvlab_com_level->text(WSNlabelString), "Computer\n(Beginner)");
  const struct {
    long value;
    const char* label;
  } cases[] = {{2, "Computer\n(Normal)"}, {3, "Computer\n(Expert)"}, {3, "Computer\n(Expert)"},
               {1, "Computer\n(Beginner)"}};
  const unsigned long updates = wsh::updates(newvlab_com_level);
  // Expert comes twice in a row to cover choosing the level that is already set.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(chooseLevel(c.value));
    EXPECT_EQ(level, c.value);
    EXPECT_EQ(newvlab_com_level->text(WSNlabelString), c.label);
  }
  EXPECT_EQ(wsh::updates(newvlab_com_level), updates) << "shown at the next redraw";
}

TEST_F(Level, ValuesOutsideOneToThreeChangeNothing) {
  ASSERT_TRUE(chooseLevel(2));
  // Items the real menu does not offer, to reach the values m_level must ignore.
  newpull_level->setPropertyV(WSNmenuItems, "Zero:a::0,Four:b::4,Minus:c::-1");
  // The level stands at 2 beforehand, so that a fall back to 1 or a clamp to 1 or 3 would show.
  for (long value : {0L, 4L, -1L}) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(chooseLevel(value));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(newvlab_com_level->text(WSNlabelString), "Computer\n(Normal)");
  }
}

TEST_F(Level, LockedFromTheFirstStartUntilNewGame) {
  toReady();
  ASSERT_TRUE(pressStart());
  // chooseLevel returns false when the menu takes no choice. The checks go through the phases
  // between the first Start and New Game, and the level must still be 1 at the end of them.
  EXPECT_FALSE(chooseLevel(3)) << "countdown";
  countdownsUntil([] { return banner() == "Start!"; }, "\"Start!\"");
  take({0, 1, 2, 3, 4});
  tick();
  ASSERT_EQ(banner(), "You WIN!");
  EXPECT_FALSE(chooseLevel(3)) << "pause";
  countdowns(3);
  ASSERT_EQ(banner(), "Round 2 Ready");
  EXPECT_FALSE(chooseLevel(3)) << "ready between rounds";
  toBattle();
  // Twelve lines on top of the one point from round 1 pass five, so this round ends the game.
  for (int i = 0; i < 25; ++i) own(i);
  tick();
  ASSERT_EQ(banner(), "Game Set...You WIN!");
  EXPECT_FALSE(chooseLevel(3)) << "game over";
  EXPECT_EQ(level, 1);

  ASSERT_TRUE(pressNewGame());
  ASSERT_TRUE(chooseLevel(3));
  EXPECT_EQ(newvlab_com_level->text(WSNlabelString), "Computer\n(Expert)");
  toReady();
  toBattle();
  EXPECT_EQ(level, 3) << "the next game is played at Expert";
  ASSERT_TRUE(pressNewGame());
  EXPECT_EQ(level, 3) << "New Game keeps the level";
  EXPECT_EQ(newvlab_com_level->text(WSNlabelString), "Computer\n(Expert)");
}

}  // namespace
