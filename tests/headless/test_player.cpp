// The window's initialisation (ini) and the player's cell input (btnON).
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

// Takes Game's set-up unchanged, so each test starts with co at 14 and no countdown tick run: the
// ready banner is still to come.
class Ini : public Game {};

TEST_F(Ini, RegistersCountdownThenBattleTimerAndLeavesTheGameAtLoad) {
  const WSDtimer* timer = WSGIappTimer();
  ASSERT_EQ(timer->procCount(), 2u);
  // The order matters: the timer runs procedures due on the same tick in registration order, so on
  // every fourth tick the countdown acts before the battle does.
  EXPECT_EQ(timer->proc(0), timerStartCount);
  EXPECT_EQ(timer->period(0), 4);
  EXPECT_EQ(timer->proc(1), timerBattle);
  EXPECT_EQ(timer->period(1), 1);

  for (int i = 0; i < 25; ++i) EXPECT_EQ(st[i], 0) << i;
  EXPECT_EQ(level, 1);
  EXPECT_EQ(quintap::round, 1);
  EXPECT_EQ(co, 14);
  EXPECT_EQ(score_you, 0);
  EXPECT_EQ(score_com, 0);
  EXPECT_EQ(newvlab_com_level->text(WSNlabelString), "Computer\n(Beginner)");
}

TEST_F(Ini, ClearsTheBoardAndSetsBeginnerWhateverTheyHeld) {
  for (int& c : st) c = 10;
  level = 3;
  co = 7;
  // A second run over a dirtied state tells a real reset from values that merely started out
  // right; co stays 7 because ini resets no phase.
  ini(newwin000);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(st[i], 0) << i;
  EXPECT_EQ(level, 1);
  EXPECT_EQ(co, 7) << "ini leaves the sequencer alone";
}

TEST_F(Ini, FirstCountdownTickShowsTheBannerAndOpensTheBoard) {
  // Before it, the cells still have the toolkit's own colour and nothing is shown.
  tick(kCountdownPeriod - 1);
  EXPECT_EQ(banner(), "");
  for (int i = 0; i < 25; ++i) EXPECT_FALSE(newvbtn[i]->isSet(WSNbackColor)) << i;
  const unsigned long labelUpdates = wsh::updates(newvlab_disp1);
  tick();
  EXPECT_EQ(banner(), "Round 1 Ready");
  EXPECT_STREQ(RoundXXReady, "Round 1 Ready");
  EXPECT_EQ(wsh::updates(newvlab_disp1), labelUpdates + 1);
  for (int i = 0; i < 25; ++i) {
    EXPECT_TRUE(newvbtn[i]->acceptsInput()) << i;
    EXPECT_EQ(gradation(newvbtn[i]), 1);
    EXPECT_FALSE(blinking(newvbtn[i]));
  }
  EXPECT_EQ(co, 14);
}

class Player : public Game {
protected:
  void SetUp() override {
    Game::SetUp();
    toReady();
  }
};

// What a cell holds and shows.
struct Cell {
  int code;
  const char* colour;
};
// A cell is 0 when neutral, 1 when the player's and 10 when the computer's, so a line's sum tells
// whose it is: 5 for the player, 50 for the computer.
const Cell kRed{1, "#ff0000"}, kGrey{0, "#bebebe"};

// A press maps 0 to 1, 1 to 0 and 10 to 1, so the computer's cell becomes the player's at the
// first press and turns neutral only at the second.
TEST_F(Player, PressesToggleTheCellBetweenPlayerAndNeutral) {
  const struct {
    const char* what;
    bool computerFirst;
    std::vector<Cell> afterEachPress;
  } cases[] = {
      {"neutral cell", false, {kRed, kGrey, kRed}},
      {"computer's cell", true, {kRed, kGrey, kRed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    toReady();
    const int i = 12;
    if (c.computerFirst) comClaim(i);
    const unsigned long updates = wsh::updates(newvbtn[i]);
    for (const Cell& want : c.afterEachPress) {
      ASSERT_TRUE(pressCell(i));
      EXPECT_EQ(st[i], want.code);
      EXPECT_TRUE(hasColour(newvbtn[i], want.colour)) << newvbtn[i]->text(WSNbackColor);
    }
    EXPECT_EQ(wsh::updates(newvbtn[i]), updates) << "the colour shows at the next redraw";
  }
}

TEST_F(Player, EachCellIsFoundByItsNameAndOnlyItChanges) {
  // No cell is pressed twice, since that would turn it neutral again, so after pressing i exactly
  // cells 0 to i hold 1.
  for (int i = 0; i < 25; ++i) {
    ASSERT_TRUE(pressCell(i));
    for (int j = 0; j < 25; ++j) EXPECT_EQ(st[j], j <= i ? 1 : 0) << "after pressing " << i << ", cell " << j;
  }
}

TEST_F(Player, PressTouchesNoBlinkGradationOrSensitivity) {
  // Both start opposite to what the ready banner sets, blink off and gradation 1, so a press that
  // reset either would be noticed.
  newvbtn[7]->setProperty(WSNblinkFlag, WSCvariant(static_cast<unsigned char>(1)));
  newvbtn[7]->setPropertyV(WSNgradation, static_cast<unsigned char>(0));
  ASSERT_TRUE(pressCell(7));
  EXPECT_TRUE(blinking(newvbtn[7]));
  EXPECT_EQ(gradation(newvbtn[7]), 0);
  EXPECT_TRUE(newvbtn[7]->getSensitive());
}

TEST_F(Player, InsensitiveOrLockedCellRunsNothing) {
  // Two separate gates, sensitivity and det, are closed one per cell; either alone keeps btnON
  // from running.
  newvbtn[3]->setSensitive(0);
  EXPECT_FALSE(pressCell(3));
  newvbtn[4]->setPropertyV(WSNdet, static_cast<unsigned char>(0));
  EXPECT_FALSE(pressCell(4));
  EXPECT_EQ(st[3], 0);
  EXPECT_EQ(st[4], 0);
  EXPECT_FALSE(newvbtn[3]->isSet(WSNbackColor));
  EXPECT_FALSE(newvbtn[4]->isSet(WSNbackColor));
}

TEST_F(Player, AWidgetThatIsNoCellChangesNothing) {
  // Only the cells are bound; a stray call must not write past the board.
  btnON(newvbtn_start);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(st[i], 0) << i;
  EXPECT_FALSE(newvbtn_start->isSet(WSNbackColor));
}

}  // namespace
