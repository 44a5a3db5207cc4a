// The game's whole state, module-level from load to exit: the board, the round
// sequencer's counter, round and scores, the computer's walk and level, the
// banner buffer; and the twelve lines of the board that judging and the
// computer both walk.
#pragma once

namespace quintap {

// Cell codes. A line's sum is (player cells) + 10 x (computer cells), so 5 and
// 50 mark complete lines and both counts can be read back from any sum.
constexpr int kNeutral = 0;
constexpr int kYou = 1;
constexpr int kCom = 10;

constexpr const char* kNeutralColour = "#bebebe";
constexpr const char* kYouColour = "#ff0000";
constexpr const char* kComColour = "#0000ff";
constexpr const char* kPointColour = "#ffff00";

extern int st[25];          // the board, index = row x 5 + column, row 0 at the top
extern int co;              // the round sequencer's phase
extern int round;           // the round being prepared or played
extern int score_you;
extern int score_com;
extern int get_score_you;   // points gained in the round just won
extern int get_score_com;
extern int com_st_init;     // the computer's target line: first cell,
extern int com_st_step;     // step between its cells,
extern int com_st_over;     // last cell,
extern int com_st_temp;     // and the next cell of its walk
extern int level;           // 1 Beginner, 2 Normal, 3 Expert
extern char RoundXXReady[256];

// Puts every variable above back to its value at load.
void resetState();

// One line of five cells: first, first + step, ... up to last.
struct Line {
  int first;
  int step;
  int last;
};
// Rows top to bottom, columns left to right, the diagonal from the top left,
// the diagonal from the top right. Always visited in this order.
constexpr int kLines = 12;
extern const Line lines[kLines];

int lineSum(const Line& line);

}  // namespace quintap
