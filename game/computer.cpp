// The computer opponent, part of the start module: one random target line per
// round, walked a cell per battle tick, repaired, and defended by blocking
// lines in which the player holds four cells.
#include <cstdlib>
#include <ctime>

#include "game/game.h"
#include "game/state.h"
#include "toolkit/WScheck.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

namespace {

void walkClaim() {
  comClaim(com_st_temp);
  com_st_temp += com_st_step;
}

// Takes back the first cell of the target line that is not the computer's.
void repair() {
  for (int i = com_st_init; i <= com_st_over; i += com_st_step) {
    if (st[i] != kCom) {
      comClaim(i);
      return;
    }
  }
}

}  // namespace

void comChooseLine() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  const Line& line = lines[std::rand() % kLines];
  com_st_init = line.first;
  com_st_step = line.step;
  com_st_over = line.last;
  com_st_temp = com_st_init;
}

void comClaim(int index) {
  st[index] = kCom;
  newvbtn[index]->setProperty(WSNbackColor, WSCvariant(kComColour));
  newvbtn[index]->update();
}

int Jama() {
  for (const Line& line : lines) {
    const int sum = lineSum(line);
    // Four player cells and a neutral or a computer one: a click from complete.
    if (sum == 4 * kYou || sum == 4 * kYou + kCom) {
      // The odd cell is at one end or inside; either way an end cell is the player's.
      if (st[line.first] == kYou)
        comClaim(line.first);
      else
        comClaim(line.last);
      return 1;
    }
  }
  return 0;
}

void comTurn() {
  // Only a battle after a Start! gets here, with the level set.
  WS_CHECK(level >= 1 && level <= 3 && com_st_step != 0, "comTurn: level %d, target line step %d", level,
           com_st_step);

  if (com_st_temp <= com_st_over) {
    const int r = std::rand();
    if (r % level == 0) {
      walkClaim();
      return;
    }
    // The quotient of the board index, not the walk's progress: it lets the
    // top row, the columns and the diagonals start fast and the lower rows never.
    if (level > com_st_temp / com_st_step) {
      walkClaim();
      return;
    }
    if (Jama()) return;
    if (level == 3) walkClaim();
    return;
  }

  const int r = std::rand();
  if (r % (level + 1) == 0) {
    repair();
    return;
  }
  if (level == 1) return;
  if (Jama()) return;
  if (level == 2) return;
  comClaim(std::rand() % 25);
}

}  // namespace quintap
