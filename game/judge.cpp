// Judging and scoring, part of the start module: complete lines of one side,
// their blinking, and the side's score squares.
#include <cstring>

#include "game/game.h"
#include "game/state.h"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

namespace {

bool isYou(const char* side) { return std::strcmp(side, "you") == 0; }
bool isCom(const char* side) { return std::strcmp(side, "com") == 0; }

// The sum that makes a line complete for this side; for an unknown side a sum
// that no line can have.
int completeSum(const char* side) {
  if (isYou(side)) return 5 * kYou;
  if (isCom(side)) return 5 * kCom;
  return -1;
}

}  // namespace

int judge(const char* side) {
  for (const Line& line : lines) {
    const int sum = lineSum(line);
    if (isYou(side) && sum == 5 * kYou) return 1;
    if (isCom(side) && sum == 5 * kCom) return 2;
  }
  return 0;
}

int PointNBlink(const char* side) {
  const int complete = completeSum(side);
  int count = 0;
  for (const Line& line : lines) {
    if (lineSum(line) != complete) continue;
    ++count;
    for (int i = line.first; i <= line.last; i += line.step) {
      newvbtn[i]->setProperty(WSNblinkFlag, WSCvariant(static_cast<unsigned char>(1)));
      newvbtn[i]->setPropertyV(WSNgradation, static_cast<unsigned char>(0));
    }
  }
  return count;
}

void Score(const char* side, int points) {
  WSCvbtn** squares;
  int before;
  if (isYou(side)) {
    squares = newvbtn_score_you;
    before = score_you;
  } else if (isCom(side)) {
    squares = newvbtn_score_com;
    before = score_com;
  } else {
    return;
  }
  // Five squares only; points beyond the fifth still count in the score.
  for (int i = 1; i <= points; ++i) {
    const int k = before + i - 1;
    if (k > 4) break;
    squares[k]->setProperty(WSNbackColor, WSCvariant(kPointColour));
    squares[k]->setProperty(WSNblinkFlag, WSCvariant(static_cast<unsigned char>(1)));
  }
}

}  // namespace quintap
