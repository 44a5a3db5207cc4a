// Line judging and scoring: which lines are complete for whom, how many points
// a round brings, which cells blink and which score squares light.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "tests/headless/harness.h"
#include "ui/newwin000.h"

using namespace quintap;
using namespace harness;

namespace {

// Both ends are included and the order rises, so the anti-diagonal with first 4, step 4 and last
// 20 gives 4, 8, 12, 16, 20.
std::vector<int> cellsOf(const Line& line) {
  std::vector<int> cells;
  for (int i = line.first; i <= line.last; i += line.step) cells.push_back(i);
  return cells;
}

// Sets one cell to a code through the game's own moves, keeping its colour.
void put(int cell, int code) {
  // Code 0 makes no move, so the cell must be neutral already, as on a fresh board. A failed
  // assertion leaves only put, not the test that called it.
  if (code == kCom) comClaim(cell);
  if (code == kYou) {
    ASSERT_TRUE(pressCell(cell));
  }
}

class Judge : public Game {};

TEST_F(Judge, LineTableListsTheTwelveLinesInOrder) {
  const std::vector<std::vector<int>> expected = {
      {0, 1, 2, 3, 4},     {5, 6, 7, 8, 9},     {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19},
      {20, 21, 22, 23, 24}, {0, 5, 10, 15, 20}, {1, 6, 11, 16, 21},   {2, 7, 12, 17, 22},
      {3, 8, 13, 18, 23},  {4, 9, 14, 19, 24},  {0, 6, 12, 18, 24},   {4, 8, 12, 16, 20},
  };
  for (int k = 0; k < kLines; ++k) EXPECT_EQ(cellsOf(lines[k]), expected[k]) << "line " << k;
}

TEST_F(Judge, OnlyFiveOfOneSideCompleteALine) {
  const struct {
    const char* what;
    int codes[5];
    // With codes 1 and 10 the units digit of a sum counts the player's cells and the tens digit
    // the computer's, so a mixed line cannot pass for a whole one: 1, 10, 1, 10, 10 gives 32.
    int sum;
    int you, com;  // judge results
  } cases[] = {
      {"five player cells", {1, 1, 1, 1, 1}, 5, 1, 0},
      {"five computer cells", {10, 10, 10, 10, 10}, 50, 0, 2},
      {"four player cells, one neutral", {1, 1, 0, 1, 1}, 4, 0, 0},
      {"four computer cells, one player", {10, 10, 10, 1, 10}, 41, 0, 0},
      {"four player cells, one computer", {1, 10, 1, 1, 1}, 14, 0, 0},
      {"mixed", {1, 10, 1, 10, 10}, 32, 0, 0},
      {"empty", {0, 0, 0, 0, 0}, 0, 0, 0},
  };
  for (int k = 0; k < kLines; ++k) {
    for (const auto& c : cases) {
      SCOPED_TRACE("line " + std::to_string(k) + ": " + c.what);
      freshGame();
      toReady();
      const std::vector<int> cells = cellsOf(lines[k]);
      for (int n = 0; n < 5; ++n) put(cells[n], c.codes[n]);
      EXPECT_EQ(lineSum(lines[k]), c.sum);
      EXPECT_EQ(judge("you"), c.you);
      EXPECT_EQ(judge("com"), c.com);
      const int complete = c.you || c.com;
      // Only one line is filled, so the count is 1 or 0; the 2 that judge gives for the computer
      // marks the side and is not a count. Cases with no whole line ask for the computer.
      EXPECT_EQ(PointNBlink(c.you ? "you" : "com"), complete);
      for (int i = 0; i < 25; ++i) {
        const bool onLine = complete && std::set<int>(cells.begin(), cells.end()).count(i);
        EXPECT_EQ(blinking(newvbtn[i]), onLine) << "cell " << i;
        EXPECT_EQ(gradation(newvbtn[i]), onLine ? 0 : 1) << "cell " << i;
      }
    }
  }
}

TEST_F(Judge, EachSideSeesOnlyItsOwnLines) {
  toReady();
  for (int i : {0, 1, 2, 3, 4}) put(i, kYou);
  for (int i : {20, 21, 22, 23, 24}) put(i, kCom);
  EXPECT_EQ(judge("you"), 1);
  EXPECT_EQ(judge("com"), 2);
  // The count is 1 though two lines on the board are whole: the player's row is left out and must
  // not blink.
  EXPECT_EQ(PointNBlink("com"), 1);
  EXPECT_FALSE(blinking(newvbtn[0]));
  EXPECT_TRUE(blinking(newvbtn[20]));
}

TEST_F(Judge, ScoreLightsTheNextSquaresAndStopsAfterTheFifth) {
  const struct {
    int before, gain;
    std::set<int> lit;
  } cases[] = {{0, 1, {0}}, {2, 2, {2, 3}}, {3, 4, {3, 4}}, {4, 1, {4}}, {0, 12, {0, 1, 2, 3, 4}}, {5, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.gain));
    freshGame();
    // Set directly, without Score having lit the earlier squares, so squares below the old score
    // must stay grey. With 2 + 2, squares 2 and 3 light; with 3 + 4 only 3 and 4 do, as there is
    // no sixth square.
    score_you = c.before;
    score_com = c.before;
    Score("you", c.gain);
    Score("com", c.gain);
    for (int k = 0; k < 5; ++k) {
      const bool lit = c.lit.count(k) > 0;
      for (WSCvbtn* sq : {newvbtn_score_you[k], newvbtn_score_com[k]}) {
        EXPECT_TRUE(hasColour(sq, lit ? "#ffff00" : "#bebebe")) << sq->getInstanceName();
        EXPECT_EQ(blinking(sq), lit) << sq->getInstanceName();
      }
    }
    EXPECT_EQ(score_you, c.before) << "Score leaves the adding to the caller";
  }
}

// Whole rounds won by the player: the lines taken in one go between two battle
// ticks, the points they bring, and the squares they light.
class Rounds : public Game {
protected:
  // Plays a round from its Start!: the player takes these cells at once.
  void win(const std::vector<int>& cells) {
    // The cells change hands between two ticks, so the one tick that follows judges the lines
    // together as a single round's points.
    toBattle();
    for (int i : cells) own(i);
    tick();
  }
  static std::vector<int> unite(std::initializer_list<int> lineIndexes) {
    std::set<int> s;
    for (int k : lineIndexes)
      for (int i : cellsOf(lines[k])) s.insert(i);
    return {s.begin(), s.end()};
  }
  // The yellow number covers squares lit so far in the game, while the blinking set holds only
  // those gained in the latest round.
  static void expectSquares(int yellow, std::set<int> blinkingNow) {
    for (int k = 0; k < 5; ++k) {
      EXPECT_TRUE(hasColour(newvbtn_score_you[k], k < yellow ? "#ffff00" : "#bebebe")) << k;
      EXPECT_EQ(blinking(newvbtn_score_you[k]), blinkingNow.count(k) > 0) << k;
    }
  }
};

TEST_F(Rounds, TwoPointsThenRowAndColumnInOneGoMakeFour) {
  toReady();
  win(unite({0, 5}));  // top row and left column: 2 points
  ASSERT_EQ(banner(), "You WIN!");
  ASSERT_EQ(score_you, 2);

  win(unite({2, 7}));  // row 2 and column 2 through cell 12
  EXPECT_EQ(banner(), "You WIN!");
  // get_score_you holds this round's gain and score_you the total, here 2 + 2 = 4.
  EXPECT_EQ(get_score_you, 2);
  EXPECT_EQ(score_you, 4);
  expectSquares(4, {2, 3});
  const std::vector<int> lit = unite({2, 7});
  for (int i = 0; i < 25; ++i) {
    const bool onLine = std::set<int>(lit.begin(), lit.end()).count(i) > 0;
    EXPECT_EQ(blinking(newvbtn[i]), onLine) << i;
    EXPECT_EQ(gradation(newvbtn[i]), onLine ? 0 : 1) << i;
    EXPECT_FALSE(newvbtn[i]->getSensitive()) << i;
  }
}

TEST_F(Rounds, CentreCellCompletesFourLinesAndThreePlusFourEndsTheGame) {
  toReady();
  win(unite({0, 5, 4}));  // three lines: 3 points
  ASSERT_EQ(score_you, 3);

  // Everything through cell 12 but the cell itself, then the one click.
  toBattle();
  // The four lines meet only in cell 12 and make 17 cells; with the other 16 held none is whole,
  // so the one click brings all four points.
  for (int i : unite({2, 7, 10, 11}))
    if (i != 12) own(i);
  if (st[12] == kYou) pressCell(12);
  ASSERT_EQ(judge("you"), 0) << "nothing complete yet";
  ASSERT_TRUE(pressCell(12));
  tick();
  EXPECT_EQ(get_score_you, 4);
  EXPECT_EQ(score_you, 7);
  EXPECT_EQ(banner(), "Game Set...You WIN!");
  // The total of 7 runs past the five squares, so the four points light only squares 3 and 4.
  expectSquares(5, {3, 4});
}

TEST_F(Rounds, AFullBoardCountsTwelve) {
  toReady();
  std::vector<int> all;
  for (int i = 0; i < 25; ++i) all.push_back(i);
  win(all);
  // A full board holds five rows, five columns and two diagonals.
  EXPECT_EQ(get_score_you, 12);
  EXPECT_EQ(score_you, 12);
  EXPECT_EQ(banner(), "Game Set...You WIN!");
  expectSquares(5, {0, 1, 2, 3, 4});
}

}  // namespace
