// The fixture's fresh start and the helpers that drive a game.
#include "tests/headless/harness.h"

#include "game/game.h"
#include "game/state.h"
#include "toolkit/headless/WSHdriver.h"
#include "ui/newwin000.h"

using namespace quintap;

namespace harness {

void freshGame() {
  wsh::reset();
  _forget_win_newwin000();
  // Must precede booting: resetState puts level at 0 and would undo the 1 that ini gives it.
  resetState();
  wsh::boot();
}

std::string banner() { return newvlab_disp1->text(WSNlabelString); }
unsigned long now() { return WSGIappTimer()->getTicks(); }
void tick(int n) { wsh::tick(n); }

void nextCountdown() {
  // Ticks before it tests, so a call made on a countdown tick goes on to the next one: from 4 to
  // 8, and from 5 also to 8.
  for (int n = 0; n < kCountdownPeriod; ++n) {
    tick();
    if (now() % kCountdownPeriod == 0) return;
  }
  ADD_FAILURE() << "the tick count does not advance";
}

void countdowns(int n) {
  for (int i = 0; i < n; ++i) nextCountdown();
}

bool hasColour(const WSCbase* w, const char* colour) {
  return w->isSet(WSNbackColor) && w->colour(WSNbackColor) == wscore::parseColour(colour);
}
bool blinking(const WSCbase* w) { return w->number(WSNblinkFlag) != 0; }
long det(const WSCbase* w) { return w->number(WSNdet); }
long gradation(const WSCbase* w) { return w->number(WSNgradation); }

bool allCells(bool (*pred)(int i)) {
  for (int i = 0; i < 25; ++i)
    if (!pred(i)) return false;
  return true;
}

bool pressCell(int i) { return wsh::press(newvbtn[i]); }
bool pressStart() { return wsh::press(newvbtn_start); }
bool pressNewGame() { return wsh::press(newvbtn_new); }
bool pressExit() { return wsh::press(newvbtn_exit); }
bool chooseLevel(long value) { return wsh::chooseValue(newpull_level, value); }

bool countdownsUntil(const std::function<bool()>& done, const char* what, int limit) {
  // Tested before stepping, so a condition that already holds costs no tick; the test after the
  // loop covers the last tick.
  for (int n = 0; n < limit; ++n) {
    if (done()) return true;
    nextCountdown();
  }
  if (done()) return true;
  ADD_FAILURE() << "no " << what << " after " << limit << " countdown ticks; the banner shows \"" << banner() << "\"";
  return false;
}

void toReady() {
  countdownsUntil([] { return banner().rfind("Round ", 0) == 0; }, "ready banner");
}

// start sets co to 13, so the banner shows 3, 2, 1 and then "Start!" on the fourth countdown tick.
void toBattle() {
  EXPECT_TRUE(pressStart());
  countdownsUntil([] { return banner() == "Start!"; }, "\"Start!\"");
}

void blockComputer(bool mayBeLocked) {
  for (const Line& line : lines) {
    const int sum = lineSum(line);
    // The tens digit counts computer cells: 41 gives 4, 31 gives 3.
    if (sum / 10 < 4) continue;
    for (int i = line.first; i <= line.last; i += line.step) {
      if (st[i] != kCom) continue;
      st[i] = kYou;  // try: would the player then own a whole line?
      const bool completes = judge("you") == 1;
      // Restored before the press, because btnON would turn a cell marked kYou to neutral.
      st[i] = kCom;
      if (completes) continue;
      const bool pressed = pressCell(i);
      EXPECT_TRUE(pressed || mayBeLocked) << "cell " << i;
      // One cell is enough: a sum of 40 drops to 31, and later lines are summed with the new
      // owner.
      break;
    }
  }
}

void toTimeUp() {
  // Ten seconds of battle at most, and a tick to spare.
  for (int n = 0; n <= 10 * kCountdownPeriod; ++n) {
    // Showing "0" leaves co at -1, one countdown tick before the draw banner. A won round also
    // ends the loop, with co at 16 or 100.
    if (co < 0 || co > 9) return;
    blockComputer();
    tick();
  }
  ADD_FAILURE() << "the battle went on past ten seconds; the banner shows \"" << banner() << "\"";
}

// Call after Start!, whose comChooseLine overwrites all four values.
void setTarget(int lineIndex) {
  com_st_init = lines[lineIndex].first;
  com_st_step = lines[lineIndex].step;
  com_st_over = lines[lineIndex].last;
  com_st_temp = com_st_init;
}

void retarget(int lineIndex) {
  for (int i = 0; i < 25; ++i) {
    if (st[i] != kCom) continue;
    // The first press makes the cell the player's, the second neutral; no tick runs between them,
    // so neither state is judged.
    EXPECT_TRUE(pressCell(i));
    EXPECT_TRUE(pressCell(i));
  }
  setTarget(lineIndex);
}

void own(int cell) {
  if (st[cell] == kYou) return;
  EXPECT_TRUE(pressCell(cell)) << "cell " << cell;
}

void take(std::initializer_list<int> cells) {
  for (int i : cells) {
    // Pressing a player's cell would free it, so a cell listed twice fails here.
    EXPECT_NE(st[i], kYou) << "cell " << i;
    EXPECT_TRUE(pressCell(i)) << "cell " << i;
  }
}

}  // namespace harness
