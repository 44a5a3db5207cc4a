// The game's procedures: the event procedures bound to widgets, the two timer
// procedures, and the judging and computer routines of the round sequencer.
#pragma once

class WSCbase;

namespace quintap {

// Event procedures (each registered under its own name).
void ini(WSCbase* object);
void btnON(WSCbase* object);
void start(WSCbase* object);
void Reset(WSCbase* object);
[[noreturn]] void exit_prog(WSCbase* object);
void m_level(WSCbase* object);

// The countdown tick (once a second) and the battle tick (four times a second).
void timerStartCount(unsigned char, void*);
void timerBattle(unsigned char, void*);

// Board cells. closeCell: grey, lights off, closed to presses; clearCell: that,
// and nobody's. openCell: lights off and open to presses; its colour stays.
// None repaints.
void closeCell(int i);
void clearCell(int i);
void openCell(int i);

// Judging and scoring for one side, "you" or "com".
int judge(const char* side);
int PointNBlink(const char* side);
void Score(const char* side, int points);

// The computer opponent.
void comChooseLine();
void comTurn();
int Jama();
void comClaim(int index);

}  // namespace quintap
