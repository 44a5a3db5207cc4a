// The board's cells between rounds: cleared by Start! and New Game, opened by
// the ready banner. No repaint here: each procedure updates where it always has.
#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

namespace {

// A won line's lights off: shaded again and not blinking.
void unlight(WSCvbtn* cell) {
  cell->setPropertyV(WSNgradation, static_cast<unsigned char>(1));
  cell->setProperty(WSNblinkFlag, WSCvariant(static_cast<unsigned char>(0)));
}

}  // namespace

void closeCell(int i) {
  newvbtn[i]->setSensitive(0);
  newvbtn[i]->setProperty(WSNbackColor, WSCvariant(kNeutralColour));
  unlight(newvbtn[i]);
}

void clearCell(int i) {
  closeCell(i);
  st[i] = kNeutral;
}

void openCell(int i) {
  newvbtn[i]->setSensitive(1);
  unlight(newvbtn[i]);
}

}  // namespace quintap
