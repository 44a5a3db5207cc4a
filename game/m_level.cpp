// m_level: the Game Level menu. Sets the computer's level and names it beside
// the computer's colour square; the menu is locked during a game by its det.
#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

void m_level(WSCbase*) {
  const long v = newpull_level->getValue();
  if (v == 1) {
    newvlab_com_level->setProperty(WSNlabelString, WSCvariant("Computer\n(Beginner)"));
    level = 1;
  }
  if (v == 2) {
    newvlab_com_level->setProperty(WSNlabelString, WSCvariant("Computer\n(Normal)"));
    level = 2;
  }
  if (v == 3) {
    newvlab_com_level->setProperty(WSNlabelString, WSCvariant("Computer\n(Expert)"));
    level = 3;
  }
}

static WSCfunctionRegister op WS_REGISTER("m_level", m_level);

}  // namespace quintap
