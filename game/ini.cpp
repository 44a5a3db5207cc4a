// ini: the main window's initialisation. Clears the board, sets the level to
// Beginner and starts the two timers that drive every round.
#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"

namespace quintap {

void ini(WSCbase*) {
  for (int i = 0; i < 25; ++i) st[i] = kNeutral;
  level = 1;
  // Periods count 250 ms ticks: the countdown once a second, the battle four times.
  WSGIappTimer()->addTimerProc(timerStartCount, 4, nullptr);
  WSGIappTimer()->addTimerProc(timerBattle, 1, nullptr);
}

static WSCfunctionRegister op WS_REGISTER("ini", ini);

}  // namespace quintap
