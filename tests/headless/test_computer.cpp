// The computer opponent with known draws: the tests seed the C generator
// themselves (after the game's own seeding point) with a seed whose first
// draws have the property a case needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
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

using DrawTest = bool (*)(int r1, int r2, int level);

// A seed together with what std::rand gives after it, so a test can know the draws in advance.
// Four are kept because the check on the number of draws reads the one after the last used: two
// draws made means reading r[2].
struct Draws {
  unsigned seed;
  int r[4];
};

// The first seed whose first two draws pass the test, and its first four draws.
Draws seedWhere(DrawTest test, int lvl) {
  // Tries seeds in rising order, relying on std::srand giving the same sequence for the same seed.
  // The search leaves the generator four draws on, so a caller must seed it again with the
  // returned seed before running the code under test. If no seed passes, the failure is recorded
  // but the caller goes on with zero draws.
  for (unsigned s = 1; s < 1000000; ++s) {
    std::srand(s);
    Draws d{s, {}};
    for (int& r : d.r) r = std::rand();
    if (test(d.r[0], d.r[1], lvl)) return d;
  }
  ADD_FAILURE() << "no seed found";
  return {1, {}};
}

bool any(int, int, int) { return true; }
bool walkGateOpen(int r, int, int lvl) { return r % lvl == 0; }
// At Beginner r % 1 is 0 for every draw, so no seed can satisfy this test; it suits levels 2 and 3
// only.
bool walkGateShut(int r, int, int lvl) { return r % lvl != 0; }
bool repairOpen(int r, int, int lvl) { return r % (lvl + 1) == 0; }
bool repairShut(int r, int, int lvl) { return r % (lvl + 1) != 0; }
// No repair, and the random cell lands off the second row.
bool repairShutRandomOffRow1(int r1, int r2, int lvl) {
  // Row 1 is wholly the computer's in the case that uses this, so a random claim there would leave
  // the codes as they were. At Expert, draws 5 and 37 pass (5 % 4 is 1, 37 % 25 is 12), while 5
  // and 32 do not, as 32 % 25 is 7.
  return r1 % (lvl + 1) != 0 && (r2 % 25 < 5 || r2 % 25 > 9);
}

constexpr int kRandomCell = -2;
constexpr int kDone = 5;  // walk cell index once the walk is over

class Computer : public Game {
protected:
  void SetUp() override {
    Game::SetUp();
    toReady();  // cells take presses, so the board can be laid out by play
  }
  static void layOut(const std::vector<int>& you, const std::vector<int>& com) {
    for (int i : you) take({i});
    for (int i : com) comClaim(i);
  }
};

TEST_F(Computer, ChooseLineSeedsFromTheClockAndDrawsOnce) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = std::time(nullptr);
    // The rand call follows at once, so next is the second draw if comChooseLine made one.
    // Reseeding with the same clock value and drawing twice must then give the line first and next
    // after it; an extra draw inside comChooseLine would shift this.
    comChooseLine();
    const int next = std::rand();
    if (std::time(nullptr) != before) continue;  // the second turned over: try again
    std::srand(static_cast<unsigned>(before));
    const Line& want = lines[std::rand() % 12];
    EXPECT_EQ(com_st_init, want.first);
    EXPECT_EQ(com_st_step, want.step);
    EXPECT_EQ(com_st_over, want.last);
    EXPECT_EQ(com_st_temp, want.first);
    EXPECT_EQ(next, std::rand()) << "exactly one draw";
    return;
  }
  FAIL() << "the clock kept turning over";
}

TEST_F(Computer, JamaBlocksAnEndCellOfTheFirstLineWithFourPlayerCells) {
  // The expected cell is the first when the player holds it and otherwise the last, so a block
  // takes one of the player's cells rather than filling the gap: with 5, 6, 8 and 9 held, cell 5
  // is claimed and 7 stays neutral. Four player cells sum to 4, or to 14 with a computer cell as
  // the fifth; five sum to 5 and are left alone.
  const struct {
    const char* what;
    std::vector<int> you, com;
    int claimed;  // -1: nothing
  } cases[] = {
      {"top row, first cell neutral: the last (player's) cell", {1, 2, 3, 4}, {}, 4},
      {"top row, last cell neutral: the first cell", {0, 1, 2, 3}, {}, 0},
      {"sum 14, first cell the computer's", {1, 2, 3, 4}, {0}, 4},
      {"sum 14, last cell the computer's", {0, 1, 2, 3}, {4}, 0},
      {"neutral cell inside the line", {5, 6, 8, 9}, {}, 5},
      {"rows from the top: second row before the fourth", {5, 6, 7, 8, 15, 16, 17, 18}, {}, 5},
      {"rows before columns", {5, 6, 7, 8, 4, 14, 19, 24}, {}, 5},
      {"column, top cell neutral", {7, 12, 17, 22}, {}, 22},
      {"main diagonal, first cell neutral", {6, 12, 18, 24}, {}, 24},
      {"anti-diagonal from its first cell", {4, 8, 12, 16}, {}, 4},
      {"anti-diagonal, first cell neutral", {8, 12, 16, 20}, {}, 20},
      {"a complete player line is no block", {10, 11, 12, 13, 14}, {}, -1},
      {"three player cells", {0, 1, 2}, {}, -1},
      {"four cells of a line held by the computer", {}, {0, 1, 2, 3}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    toReady();
    layOut(c.you, c.com);
    int before[25];
    std::copy(st, st + 25, before);
    EXPECT_EQ(Jama(), c.claimed >= 0 ? 1 : 0);
    for (int i = 0; i < 25; ++i) {
      if (i == c.claimed) {
        EXPECT_EQ(st[i], 10) << i;
        EXPECT_TRUE(hasColour(newvbtn[i], "#0000ff")) << i;
      } else {
        EXPECT_EQ(st[i], before[i]) << i;
      }
    }
  }
}

TEST_F(Computer, TurnFollowsTheLevelTableWithKnownDraws) {
  // Row 4 with four player cells is the line Jama would block (claiming cell 20).
  const std::vector<int> J = {20, 21, 22, 23};
  const std::vector<int> row1 = {5, 6, 7, 8, 9};
  // A claimed value of -1 means no cell changes, advances tells whether com_st_temp moves on by
  // one step, and draws is the number of std::rand calls comTurn must make.
  const struct {
    const char* what;
    int level, line, walkCell;
    DrawTest draw;
    std::vector<int> you, com;
    int claimed;
    bool advances;
    int draws;
  } cases[] = {
      // Walk phase.
      {"Beginner walks whatever the draw, never blocks", 1, 1, 0, any, J, {}, 5, true, 1},
      {"Beginner's walk takes a player's cell", 1, 1, 0, any, {5}, {}, 5, true, 1},
      {"a walk cell already the computer's is claimed again", 1, 1, 0, any, {}, {5}, 5, true, 1},
      {"Normal, even draw: walk", 2, 1, 0, walkGateOpen, J, {}, 5, true, 1},
      {"Normal, odd draw on a lower row: block", 2, 1, 0, walkGateShut, J, {}, 20, false, 1},
      {"Normal, odd draw, nothing to block: no move", 2, 1, 0, walkGateShut, {}, {}, -1, false, 1},
      {"Normal, odd draw, top row quotient 1: walk", 2, 0, 1, walkGateShut, J, {}, 1, true, 1},
      {"Normal, odd draw, top row quotient 2: block", 2, 0, 2, walkGateShut, J, {}, 20, false, 1},
      {"Expert, draw a multiple of 3: walk", 3, 1, 0, walkGateOpen, J, {}, 5, true, 1},
      {"Expert, other draw on a lower row: block", 3, 1, 0, walkGateShut, J, {}, 20, false, 1},
      {"Expert, nothing to block: walk anyway", 3, 1, 0, walkGateShut, {}, {}, 5, true, 1},
      {"Expert, top row quotient 2: walk before any block", 3, 0, 2, walkGateShut, J, {}, 2, true, 1},
      // After the walk.
      {"Beginner, even draw: repair the first non-computer cell, a player's", 1, 1, kDone, repairOpen, {7},
       {5, 6, 8, 9}, 7, false, 1},
      {"Beginner, even draw: repair a neutral cell", 1, 1, kDone, repairOpen, {8}, {5, 6, 9}, 7, false, 1},
      {"Beginner, even draw: the repair looks from the line's first cell", 1, 6, kDone, repairOpen, {1}, {6, 11, 16, 21},
       1, false, 1},
      {"Beginner, even draw, line whole: nothing", 1, 1, kDone, repairOpen, {}, row1, -1, false, 1},
      {"Beginner, odd draw: nothing, never a block", 1, 1, kDone, repairShut, J, row1, -1, false, 1},
      {"Normal, draw a multiple of 3: repair before any block", 2, 1, kDone, repairOpen, J, {5, 6, 7, 8}, 9,
       false, 1},
      {"Normal, other draw: block", 2, 1, kDone, repairShut, J, row1, 20, false, 1},
      {"Normal, other draw, nothing to block: nothing", 2, 1, kDone, repairShut, {}, row1, -1, false, 1},
      {"Expert, draw a multiple of 4: repair", 3, 1, kDone, repairOpen, J, {5, 6, 7, 8}, 9, false, 1},
      {"Expert, other draw: block", 3, 1, kDone, repairShut, J, row1, 20, false, 1},
      {"Expert, nothing to block: a random cell by a second draw", 3, 1, kDone, repairShutRandomOffRow1, {}, row1,
       kRandomCell, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshGame();
    toReady();
    layOut(c.you, c.com);
    level = c.level;
    setTarget(c.line);
    com_st_temp = lines[c.line].first + c.walkCell * lines[c.line].step;
    const int tempBefore = com_st_temp;
    const Draws d = seedWhere(c.draw, c.level);
    const int claimed = c.claimed == kRandomCell ? d.r[1] % 25 : c.claimed;
    int before[25];
    unsigned long updates[25];
    for (int i = 0; i < 25; ++i) before[i] = st[i], updates[i] = wsh::updates(newvbtn[i]);

    // Seeded last, since seedWhere has used the generator and comTurn must meet r[0] as its first
    // draw.
    std::srand(d.seed);
    comTurn();
    EXPECT_EQ(std::rand(), d.r[c.draws]) << "draws made: " << c.draws;

    for (int i = 0; i < 25; ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      if (i == claimed) {
        EXPECT_EQ(st[i], 10);
        EXPECT_TRUE(hasColour(newvbtn[i], "#0000ff"));
        // The count shows that a claim was made even where the cell was the computer's already,
        // when code and colour could not tell.
        EXPECT_EQ(wsh::updates(newvbtn[i]), updates[i] + 1);
      } else {
        EXPECT_EQ(st[i], before[i]);
        EXPECT_EQ(wsh::updates(newvbtn[i]), updates[i]);
      }
    }
    EXPECT_EQ(com_st_temp, c.advances ? tempBefore + lines[c.line].step : tempBefore);
  }
}

TEST_F(Computer, QuotientLetsOnlyTheFirstWalkCellsThroughWithoutTheDraw) {
  // Walk cells taken without regard to the draw, at Normal and at Expert.
  const struct {
    int line;
    int normal, expert;
  } table[] = {
      {0, 2, 3},  {1, 0, 0}, {2, 0, 0}, {3, 0, 0},  {4, 0, 0},  {5, 2, 3},
      {6, 2, 3},  {7, 2, 3}, {8, 2, 3}, {9, 2, 3}, {10, 2, 3}, {11, 1, 2},
  };
  for (const auto& row : table) {
    const Line& target = lines[row.line];
    // A line to block that meets the target at most in its neutral cell.
    const Line& other = lines[row.line == 0 ? 1 : 0];
    int skip = other.first + 2 * other.step;
    for (int i = other.first; i <= other.last; i += other.step)
      for (int j = target.first; j <= target.last; j += target.step)
        if (i == j) skip = i;
    for (int lvl : {2, 3}) {
      for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("line " + std::to_string(row.line) + ", level " + std::to_string(lvl) + ", walk cell " +
                     std::to_string(k));
        freshGame();
        toReady();
        for (int i = other.first; i <= other.last; i += other.step)
          if (i != skip) take({i});
        level = lvl;
        setTarget(row.line);
        com_st_temp = target.first + k * target.step;
        const int walkCell = com_st_temp;
        const bool through = k < (lvl == 2 ? row.normal : row.expert);
        std::srand(seedWhere(walkGateShut, lvl).seed);
        comTurn();
        EXPECT_EQ(st[walkCell] == 10, through);
        EXPECT_EQ(com_st_temp, through ? walkCell + target.step : walkCell);
        if (!through) {
          // The block takes an end the player holds: on the top row, 4 when cell 0 was skipped and
          // 0 when it was not. If neither end was claimed, last is chosen and the check fails.
          const int end = st[other.first] == 10 ? other.first : other.last;
          EXPECT_EQ(st[end], 10) << "blocked instead";
        }
      }
    }
  }
}

TEST_F(Computer, BeginnerWalksOneCellPerBattleTickAndNeverBlocks) {
  toBattle();
  retarget(1);
  take({7, 20, 21, 22, 23});  // a walk cell of the player's, and a line to block
  for (int n = 0; n < 5; ++n) {
    const int cell = 5 + n;
    tick();
    EXPECT_EQ(st[cell], 10) << "walk cell " << cell;
    EXPECT_EQ(com_st_temp, cell + 1);
    for (int i : {20, 21, 22, 23}) EXPECT_EQ(st[i], 1) << i;
  }
  // The fifth claim completes the line, so judge already answers 2, but the round is announced as
  // lost only on the tick after it.
  EXPECT_EQ(judge("com"), 2);
  tick();
  EXPECT_EQ(banner(), "You LOSE!");
}

}  // namespace
