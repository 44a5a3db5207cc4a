// Reset: New Game. Clears the board, the scores and every light from any
// phase and re-arms Start! and the level menu; the timers are steered through
// `co` alone.
#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

void Reset(WSCbase*) {
  using uchar = unsigned char;
  for (int i = 0; i < 25; ++i) {
    // Look, repaint, then owner: each cell shows its cleared look at once, so
    // the screen clears in index order, and it is nobody's once it shows so.
    closeCell(i);
    newvbtn[i]->update();
    st[i] = kNeutral;
  }
  for (int j = 0; j < 5; ++j) {
    newvbtn_score_you[j]->setProperty(WSNbackColor, WSCvariant(kNeutralColour));
    newvbtn_score_you[j]->setProperty(WSNblinkFlag, WSCvariant(uchar(0)));
    newvbtn_score_you[j]->update();
    newvbtn_score_com[j]->setProperty(WSNbackColor, WSCvariant(kNeutralColour));
    newvbtn_score_com[j]->setProperty(WSNblinkFlag, WSCvariant(uchar(0)));
    newvbtn_score_com[j]->update();
  }
  newvbtn_you->setProperty(WSNblinkFlag, WSCvariant(uchar(0)));
  newvbtn_you->setPropertyV(WSNgradation, uchar(1));
  newvbtn_com->setProperty(WSNblinkFlag, WSCvariant(uchar(0)));
  newvbtn_com->setPropertyV(WSNgradation, uchar(1));
  newvbtn_start->setPropertyV(WSNdet, uchar(1));

  round = 1;
  score_com = 0;
  score_you = 0;
  get_score_com = 0;
  get_score_you = 0;
  // One above ready: the banner comes at the second countdown tick.
  co = 15;

  newvlab_disp1->setProperty(WSNlabelString, WSCvariant("New Game"));
  newvlab_disp1->update();
  newpull_level->setPropertyV(WSNdet, uchar(1));
}

static WSCfunctionRegister op WS_REGISTER("Reset", Reset);

}  // namespace quintap
