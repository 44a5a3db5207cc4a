// The fixture's fresh start and the helpers that drive a game.
#include "tests/headless/harness.h"

#include <cstring>

#include "game/game.h"
#include "game/state.h"
#include "toolkit/headless/WSHdriver.h"
#include "ui/newwin000.h"

using namespace quintap;

namespace harness {

namespace {

void resetGlobals() {
  delete[] newvbtn;
  delete[] newvbtn_score_com;
  delete[] newvbtn_score_you;
  newwin000 = nullptr;
  newmenu_001 = nullptr;
  newpull_about = nullptr;
  newpull_level = nullptr;
  newdial_about = nullptr;
  newtext_about = nullptr;
  newvbtn = nullptr;
  newvlab_disp1 = nullptr;
  newvbtn_start = nullptr;
  newvbtn_score_com = nullptr;
  newvbtn_com = nullptr;
  newvlab_com_level = nullptr;
  newvbtn_you = nullptr;
  newvlab_you = nullptr;
  newvbtn_new = nullptr;
  newvbtn_exit = nullptr;
  newvlab_ws = nullptr;
  newvbtn_score_you = nullptr;
  newvlab_debug = nullptr;

  for (int& c : st) c = 0;
  co = 14;
  round = 1;
  score_you = 0;
  score_com = 0;
  get_score_you = 0;
  get_score_com = 0;
  com_st_init = 0;
  com_st_step = 0;
  com_st_over = 0;
  com_st_temp = 0;
  level = 0;
  std::memset(RoundXXReady, 0, sizeof RoundXXReady);
}

}  // namespace

void freshGame() {
  wsh::reset();
  resetGlobals();
  wsh::boot();
}

std::string banner() { return newvlab_disp1->text(WSNlabelString); }
unsigned long now() { return WSGIappTimer()->getTicks(); }
void tick(int n) { wsh::tick(n); }

void nextCountdown() {
  do tick();
  while (now() % kCountdownPeriod != 0);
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

void toReady() {
  while (banner().rfind("Round ", 0) != 0) nextCountdown();
}

void toBattle() {
  EXPECT_TRUE(pressStart());
  while (banner() != "Start!") nextCountdown();
}

void blockComputer(bool mayBeLocked) {
  for (const Line& line : lines) {
    const int sum = lineSum(line);
    if (sum / 10 < 4) continue;
    for (int i = line.first; i <= line.last; i += line.step) {
      if (st[i] != kCom) continue;
      st[i] = kYou;  // try: would the player then own a whole line?
      const bool completes = judge("you") == 1;
      st[i] = kCom;
      if (completes) continue;
      const bool pressed = pressCell(i);
      EXPECT_TRUE(pressed || mayBeLocked) << "cell " << i;
      break;
    }
  }
}

void toTimeUp() {
  while (co >= 0 && co <= 9) {
    blockComputer();
    tick();
  }
}

void setTarget(int lineIndex) {
  com_st_init = lines[lineIndex].first;
  com_st_step = lines[lineIndex].step;
  com_st_over = lines[lineIndex].last;
  com_st_temp = com_st_init;
}

void retarget(int lineIndex) {
  for (int i = 0; i < 25; ++i) {
    if (st[i] != kCom) continue;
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
    EXPECT_NE(st[i], kYou) << "cell " << i;
    EXPECT_TRUE(pressCell(i)) << "cell " << i;
  }
}

}  // namespace harness
