// The round sequencer on the virtual clock: the countdown, the ten-second
// battle, wins, draws, the pause between rounds and the end of the game.
#include <gtest/gtest.h>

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

// Predicates for allCells. cellOpen is more than the opposite of cellLocked: it also needs the
// cell shown and its det at 1.
bool cellLocked(int i) { return !newvbtn[i]->getSensitive(); }
bool cellOpen(int i) { return newvbtn[i]->acceptsInput(); }
bool cellGrey(int i) { return st[i] == 0 && hasColour(newvbtn[i], "#bebebe"); }

// Starts each test at the first ready banner, with the board open for practice, no round running
// and the next countdown tick a full period away.
class Sequencer : public Game {
protected:
  void SetUp() override {
    Game::SetUp();
    toReady();
  }
};

TEST_F(Sequencer, OneRoundToADrawOnTheVirtualClock) {
  // Board played on in practice: Start! must clear it.
  take({0, 1, 2, 3, 4});
  ASSERT_TRUE(pressStart());
  EXPECT_EQ(det(newvbtn_start), 0);
  EXPECT_EQ(det(newpull_level), 0);
  EXPECT_TRUE(allCells(cellLocked));
  EXPECT_TRUE(allCells(cellGrey));
  // Start! sets the phase to 13 at once, but the "3" appears a full period later, at the next
  // countdown tick.
  EXPECT_EQ(co, 13);

  // Banner at each countdown tick from T, the first one after the press.
  std::vector<std::string> want = {"3", "2", "1", "Start!"};
  // Entry 3 is "Start!", 4 to 13 are the digits 9 to 0, 14 to 16 the time-up banner and 17 the
  // next ready banner; the checks on k below rest on these positions.
  for (int n = 9; n >= 0; --n) want.push_back(std::to_string(n));
  for (int n = 0; n < 3; ++n) want.push_back("Time Up...Draw!");
  want.push_back("Round 2 Ready");

  const unsigned long pressed = now();
  int battleTicks = 0;
  for (std::size_t k = 0; k < want.size(); ++k) {
    // Between countdown ticks the banner holds.
    const std::string held = banner();
    for (int n = 1; n < kCountdownPeriod; ++n) {
      tick();
      // The phase is 9 after the "Start!" tick and -1 after the "0" tick. That gives 1 tick, then
      // 4 in each of nine periods, then 3 before "0": 1 + 36 + 3 = 40.
      if (co >= 0 && co <= 9) ++battleTicks;
      // Without this the computer would finish its line and end the round before the clock runs
      // out, and no draw would come.
      blockComputer();
      ASSERT_EQ(banner(), held);
    }
    tick();
    if (co >= 0 && co <= 9) ++battleTicks;
    blockComputer();
    SCOPED_TRACE("T+" + std::to_string(k) + " s");
    ASSERT_EQ(now() - pressed, kCountdownPeriod * (k + 1));
    ASSERT_EQ(banner(), want[k]);
    if (k < 3) {
      EXPECT_TRUE(allCells(cellLocked));
    }
    if (k >= 3 && k <= 13) {
      EXPECT_TRUE(allCells(cellOpen)) << "open from \"Start!\" through \"0\"";
    }
    if (k >= 14 && k < 17) {
      EXPECT_TRUE(allCells(cellLocked));
      EXPECT_EQ(det(newvbtn_start), 1);
    }
  }
  EXPECT_EQ(battleTicks, 40) << "ten seconds of battle ticks";
  EXPECT_EQ(quintap::round, 2);
  EXPECT_EQ(score_you + score_com, 0);
  EXPECT_TRUE(allCells(cellOpen));
  EXPECT_EQ(det(newpull_level), 0) << "locked for the whole game";
}

TEST_F(Sequencer, PlayerWinsARoundThenPausesForTheNextBanner) {
  toBattle();
  take({0, 1, 2, 3, 4});  // the computer's first cell may lie there: taken over too
  const unsigned long startUpdates = wsh::updates(newvbtn_start);
  int board[25];
  std::copy(st, st + 25, board);
  tick();
  EXPECT_EQ(banner(), "You WIN!");
  // The battle tick judges before the computer moves and stops at a finished line, so the board
  // must be exactly as the player left it.
  EXPECT_TRUE(std::equal(st, st + 25, board)) << "the computer moved on the tick that ended the round";
  EXPECT_EQ(get_score_you, 1);
  EXPECT_EQ(score_you, 1);
  EXPECT_EQ(score_com, 0);
  EXPECT_EQ(co, 16);
  EXPECT_EQ(quintap::round, 2);
  EXPECT_EQ(det(newvbtn_start), 1);
  EXPECT_EQ(wsh::updates(newvbtn_start), startUpdates + 1);
  EXPECT_TRUE(allCells(cellLocked));
  for (int i = 0; i < 25; ++i) EXPECT_EQ(blinking(newvbtn[i]), i < 5) << i;
  EXPECT_TRUE(hasColour(newvbtn_score_you[0], "#ffff00"));
  EXPECT_TRUE(blinking(newvbtn_score_you[0]));

  // No computer move in the pause; the banner comes at the third countdown tick.
  int before[25];
  std::copy(st, st + 25, before);
  // The phase goes from 16 to 15 to 14 under the old banner; the third countdown tick finds 14 and
  // shows the next one.
  countdowns(2);
  EXPECT_EQ(banner(), "You WIN!");
  EXPECT_TRUE(std::equal(st, st + 25, before));
  nextCountdown();
  EXPECT_EQ(banner(), "Round 2 Ready");
  for (int i = 0; i < 25; ++i) {
    EXPECT_FALSE(blinking(newvbtn[i])) << i;
    EXPECT_EQ(gradation(newvbtn[i]), 1) << i;
  }
  EXPECT_TRUE(allCells(cellOpen));
  EXPECT_TRUE(hasColour(newvbtn[0], "#ff0000")) << "colours stay until Start!";
  EXPECT_TRUE(blinking(newvbtn_score_you[0])) << "the point blinks until Start!";

  ASSERT_TRUE(pressStart());
  EXPECT_FALSE(blinking(newvbtn_score_you[0]));
  EXPECT_TRUE(hasColour(newvbtn_score_you[0], "#ffff00")) << "earned points stay lit";
}

// One claim comes on the "Start!" tick and four more on the next four ticks; the line is complete
// then but is judged on the tick after, before any further move.
TEST_F(Sequencer, BeginnerComputerWinsARoundWithoutAClick) {
  toBattle();  // its first walk cell is taken on the "Start!" tick
  tick(4);
  EXPECT_NE(banner(), "You LOSE!");
  ASSERT_EQ(judge("com"), 2) << "five walk claims";
  int board[25];
  std::copy(st, st + 25, board);
  tick();  // judged a tick later
  EXPECT_EQ(banner(), "You LOSE!");
  EXPECT_TRUE(std::equal(st, st + 25, board)) << "the computer moved on the tick that ended the round";
  EXPECT_EQ(get_score_com, 1);
  EXPECT_EQ(score_com, 1);
  EXPECT_EQ(co, 16);
  EXPECT_EQ(quintap::round, 2);
  EXPECT_TRUE(hasColour(newvbtn_score_com[0], "#ffff00"));
  EXPECT_TRUE(blinking(newvbtn_score_com[0]));
  // The target line is drawn from the clock, so the test reads it back as first cell, last cell
  // and step: a diagonal could be 0, 24 and 6.
  for (int i = com_st_init; i <= com_st_over; i += com_st_step) EXPECT_TRUE(blinking(newvbtn[i])) << i;

  // Its cells stop at the next ready banner, its point at the next Start!,
  // where nothing may blink.
  toReady();
  for (int i = 0; i < 25; ++i) EXPECT_FALSE(blinking(newvbtn[i])) << i;
  EXPECT_TRUE(blinking(newvbtn_score_com[0]));
  ASSERT_TRUE(pressStart());
  EXPECT_FALSE(blinking(newvbtn_score_com[0]));
  EXPECT_TRUE(hasColour(newvbtn_score_com[0], "#ffff00")) << "earned points stay lit";
}

// The player is judged first and the round ends there, so the computer's finished line earns no
// point and no blink.
TEST_F(Sequencer, BothCompleteBeforeTheSameTickThePlayerWins) {
  toBattle();
  // Aims the computer at the top row, so that its line cannot cross the bottom row taken below.
  retarget(0);
  tick(5);  // the top row is the computer's, judged only at the next tick
  ASSERT_EQ(lineSum(lines[0]), 50);
  take({20, 21, 22, 23, 24});
  tick();
  EXPECT_EQ(banner(), "You WIN!");
  EXPECT_EQ(score_you, 1);
  EXPECT_EQ(score_com, 0);
  EXPECT_EQ(get_score_com, 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(blinking(newvbtn[i])) << i;
  for (int i = 20; i < 25; ++i) EXPECT_TRUE(blinking(newvbtn[i])) << i;
  EXPECT_FALSE(blinking(newvbtn_score_com[0]));
}

TEST_F(Sequencer, ALineMadeWhileZeroShowsIsNotJudged) {
  toBattle();
  toTimeUp();
  ASSERT_EQ(banner(), "0");
  // The tick that shows "0" also moves the phase to -1, where the battle timer no longer judges
  // although the cells still accept presses.
  ASSERT_EQ(co, -1);
  for (int i = 10; i < 15; ++i) own(i);
  tick(3);
  EXPECT_EQ(banner(), "0");
  nextCountdown();
  EXPECT_EQ(banner(), "Time Up...Draw!");
  EXPECT_EQ(score_you, 0);
  for (int i = 10; i < 15; ++i) {
    EXPECT_FALSE(blinking(newvbtn[i]));
    EXPECT_EQ(st[i], 1) << "kept until the next Start!";
  }
}

TEST_F(Sequencer, PracticeLinesAreNeverJudged) {
  take({0, 6, 12, 18, 24});
  // In phase 14 the battle timer does not judge, so a full diagonal may stand for ten periods
  // without a point.
  tick(10 * kCountdownPeriod);
  EXPECT_EQ(banner(), "Round 1 Ready");
  EXPECT_EQ(co, 14);
  EXPECT_EQ(score_you, 0);
  for (int i : {0, 6, 12, 18, 24}) EXPECT_FALSE(blinking(newvbtn[i])) << i;
  ASSERT_TRUE(pressStart());
  EXPECT_TRUE(allCells(cellGrey));
}

// The win sets the phase to 16 and Start! overwrites it with 13, so "3" follows. The round is
// still 2 since the win advanced it, not the skipped banner.
TEST_F(Sequencer, StartDuringThePauseSkipsTheBanner) {
  toBattle();
  take({5, 6, 7, 8, 9});
  tick();
  ASSERT_EQ(banner(), "You WIN!");
  ASSERT_TRUE(pressStart());
  nextCountdown();
  EXPECT_EQ(banner(), "3");
  EXPECT_EQ(quintap::round, 2);
}

TEST_F(Sequencer, CellsRefusePressesWhileLocked) {
  ASSERT_TRUE(pressStart());
  EXPECT_FALSE(pressCell(0)) << "countdown";
  EXPECT_FALSE(pressStart()) << "Start! locks itself";
  countdownsUntil([] { return banner() == "Start!"; }, "\"Start!\"");
  EXPECT_TRUE(pressCell(0)) << "battle";
}

TEST_F(Sequencer, GameOverBlinksTheWinnersSquareAndIdlesUntilNewGame) {
  const struct {
    const char* what;
    void (*play)();
    const char* banner;
    int score_you, score_com, round;
    // Taken by address because the table is built before freshGame runs; the pointers are read
    // only after play, when they name the current widgets.
    WSCvbtn* const* winner;  // the colour squares, by the pointers' addresses
    WSCvbtn* const* loser;
    WSCvbtn** const* squares;
  } cases[] = {
      {"the computer wins five rounds at Beginner",
       [] {
         for (int r = 0; r < 5; ++r) {
           toBattle();
           tick(5);
           if (r < 4) {
             EXPECT_EQ(banner(), "You LOSE!") << "round " << r + 1;
           }
         }
       },
       "Game Set...You LOSE!", 0, 5, 5, &newvbtn_com, &newvbtn_you, &newvbtn_score_com},
      {"the player makes every line in one round",
       [] {
         toBattle();
         // All 25 cells complete 5 rows, 5 columns and 2 diagonals, so one tick scores 12. The
         // score may pass 5 though there are only five squares to light.
         for (int i = 0; i < 25; ++i) own(i);
         tick();
       },
       "Game Set...You WIN!", 12, 0, 1, &newvbtn_you, &newvbtn_com, &newvbtn_score_you},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    toReady();
    c.play();
    EXPECT_EQ(banner(), c.banner);
    EXPECT_EQ(score_you, c.score_you);
    EXPECT_EQ(score_com, c.score_com);
    EXPECT_EQ(co, 100);
    EXPECT_EQ(quintap::round, c.round) << "not advanced by the last round";
    EXPECT_TRUE(blinking(*c.winner));
    EXPECT_EQ(gradation(*c.winner), 0);
    EXPECT_FALSE(blinking(*c.loser));
    EXPECT_EQ(gradation(*c.loser), 1);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(hasColour((*c.squares)[k], "#ffff00")) << k;
    EXPECT_TRUE(blinking((*c.squares)[4]));
    EXPECT_EQ(det(newvbtn_start), 0) << "Start! stays locked";

    int before[25];
    std::copy(st, st + 25, before);
    const unsigned long labelUpdates = wsh::updates(newvlab_disp1);
    // In phase 100 both timers idle: twenty periods must bring no banner update and no computer
    // move.
    tick(20 * kCountdownPeriod);
    EXPECT_EQ(co, 100);
    EXPECT_EQ(banner(), c.banner);
    EXPECT_EQ(wsh::updates(newvlab_disp1), labelUpdates);
    EXPECT_TRUE(std::equal(st, st + 25, before));
    EXPECT_FALSE(pressStart());
    EXPECT_FALSE(pressCell(0));
    EXPECT_FALSE(chooseLevel(3));
  }
}

}  // namespace
