// btnON: the player's move. Toggles the pressed cell between neutral and the
// player's; whether a press may happen at all is decided by the cell's
// sensitivity, never here.
#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

void btnON(WSCbase* object) {
  WSCstring name(object->getProperty(WSNname), -2);
  int i = 0;
  while (i < 25 && !(name == newvbtn_names[i])) ++i;
  // Only the cells are bound to this procedure; anything else changes nothing.
  if (i == 25) return;

  // A computer cell goes to the player, a player cell back to neutral.
  if (st[i] == kYou) {
    object->setProperty(WSNbackColor, WSCvariant(kNeutralColour));
    st[i] = kNeutral;
  } else {
    object->setProperty(WSNbackColor, WSCvariant(kYouColour));
    st[i] = kYou;
  }
}

static WSCfunctionRegister op WS_REGISTER("btnON", btnON);

}  // namespace quintap
