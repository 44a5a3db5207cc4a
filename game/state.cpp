// The game's module-level variables with their values at load, and the line table.
#include "game/state.h"

namespace quintap {

int st[25] = {};
int co = 14;
int round = 1;
int score_you = 0;
int score_com = 0;
int get_score_you = 0;
int get_score_com = 0;
int com_st_init = 0;
int com_st_step = 0;
int com_st_over = 0;
int com_st_temp = 0;
int level = 0;
char RoundXXReady[256] = {};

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
