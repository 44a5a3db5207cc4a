// The game's module-level variables, their values at load, and the line table.
#include "game/state.h"

namespace quintap {

// Defined without values: resetState holds the values at load, the one list
// of them, run at load and by any test that starts a fresh game.
int st[25];
int co;
int round;
int score_you;
int score_com;
int get_score_you;
int get_score_com;
int com_st_init;
int com_st_step;
int com_st_over;
int com_st_temp;
int level;
char RoundXXReady[256];

void resetState() {
  for (int& c : st) c = kNeutral;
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
  for (char& c : RoundXXReady) c = '\0';
}

namespace {
// Before main: nothing reads the state during static initialisation.
const bool loaded = (resetState(), true);
}  // namespace

const Line lines[kLines] = {
    {0, 1, 4},   {5, 1, 9},   {10, 1, 14}, {15, 1, 19}, {20, 1, 24},  // rows
    {0, 5, 20},  {1, 5, 21},  {2, 5, 22},  {3, 5, 23},  {4, 5, 24},   // columns
    {0, 6, 24},  {4, 4, 20},                                          // diagonals
};

int lineSum(const Line& line) {
  int sum = 0;
  for (int i = line.first; i <= line.last; i += line.step) sum += st[i];
  return sum;
}

}  // namespace quintap
