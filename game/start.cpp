// start and the round sequencer: Start! opens a countdown, the countdown tick
// walks the phases held in `co`, and the battle tick judges both sides and
// lets the computer move.
#include <cstdio>

#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

namespace {

using uchar = unsigned char;

void showText(const char* text) {
  newvlab_disp1->setProperty(WSNlabelString, WSCvariant(text));
  newvlab_disp1->update();
}

void showNumber(int n) {
  newvlab_disp1->setProperty(WSNlabelString, WSCvariant(long(n)));
  newvlab_disp1->update();
}

void setCellsSensitive(long on) {
  for (int i = 0; i < 25; ++i) newvbtn[i]->setSensitive(on);
}

// A side has a complete line: the round is won, or the game at five points.
void winRound(const char* side, int& gain, int& score, const char* roundText, const char* gameText,
              WSCvbtn* indicator) {
  setCellsSensitive(0);
  gain = PointNBlink(side);
  Score(side, gain);
  score += gain;
  if (score <= 4) {
    showText(roundText);
    co = 16;
    ++round;
    newvbtn_start->setPropertyV(WSNdet, uchar(1));
    newvbtn_start->update();
  } else {
    showText(gameText);
    indicator->setProperty(WSNblinkFlag, WSCvariant(uchar(1)));
    indicator->setPropertyV(WSNgradation, uchar(0));
    co = 100;
  }
}

}  // namespace

void start(WSCbase* object) {
  object->setPropertyV(WSNdet, uchar(0));
  // The level holds for the whole game; New Game unlocks it.
  newpull_level->setPropertyV(WSNdet, uchar(0));
  for (int i = 0; i < 25; ++i) clearCell(i);
  // Earned squares keep their yellow; only the blinking stops.
  for (int i = 0; i < 5; ++i) {
    newvbtn_score_you[i]->setProperty(WSNblinkFlag, WSCvariant(uchar(0)));
    newvbtn_score_com[i]->setProperty(WSNblinkFlag, WSCvariant(uchar(0)));
  }
  co = 13;
  comChooseLine();
}

void timerStartCount(unsigned char, void*) {
  if (co == 100) return;

  if (co == 14) {
    std::snprintf(RoundXXReady, sizeof RoundXXReady, "Round %d Ready", round);
    showText(RoundXXReady);
    for (int i = 0; i < 25; ++i) {
      openCell(i);
      newvbtn[i]->update();
    }
    return;
  }

  if (co >= 11 && co <= 13) showNumber(co - 10);
  if (co == 10) {
    showText("Start!");
    setCellsSensitive(1);
  }
  if (co >= 0 && co <= 9) showNumber(co);
  if (co < 0) {
    // Time is up: a draw. The board stays as it is until the next Start!.
    showText("Time Up...Draw!");
    setCellsSensitive(0);
    ++round;
    co = 16;
    newvbtn_start->setPropertyV(WSNdet, uchar(1));
    newvbtn_start->update();
    return;
  }
  --co;
}

void timerBattle(unsigned char, void*) {
  if (co < 0 || co > 9) return;
  // The player is judged first: when both sides are complete, the player wins.
  if (judge("you") == 1) {
    winRound("you", get_score_you, score_you, "You WIN!", "Game Set...You WIN!", newvbtn_you);
    return;
  }
  if (judge("com") == 2) {
    winRound("com", get_score_com, score_com, "You LOSE!", "Game Set...You LOSE!", newvbtn_com);
    return;
  }
  comTurn();
}

static WSCfunctionRegister op WS_REGISTER("start", start);

}  // namespace quintap
