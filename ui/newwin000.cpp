// Builds the main window, its board and score squares, and the hidden About
// dialog, in one pass at start-up; binds each event procedure to its widget.
#include "ui/newwin000.h"

#include <memory>
#include <utility>

#include "game/game.h"
#include "ui/about.h"

namespace quintap {

// Holds the widgets in globals that the event procedures reach through the header; they are null
// until _create_win_newwin000() runs and null again after _forget_win_newwin000(). The main window
// comes first because the menu bar, board, labels and buttons take it as their parent. Each widget
// is constructed, initialised and given its properties, and those that react get a procedure
// through bind(). Control then passes to those procedures: about(), for one, reads newpull_about
// and fills newtext_about through these pointers.
WSCmainWindow* newwin000 = nullptr;
WSCmenuArea* newmenu_001 = nullptr;
WSCpulldownMenu* newpull_about = nullptr;
WSCpulldownMenu* newpull_level = nullptr;
WSCdialog* newdial_about = nullptr;
WSCtextField* newtext_about = nullptr;
WSCvbtn** newvbtn = nullptr;
WSCvlabel* newvlab_disp1 = nullptr;
WSCvbtn* newvbtn_start = nullptr;
WSCvbtn** newvbtn_score_com = nullptr;
WSCvbtn* newvbtn_com = nullptr;
WSCvlabel* newvlab_com_level = nullptr;
WSCvbtn* newvbtn_you = nullptr;
WSCvlabel* newvlab_you = nullptr;
WSCvbtn* newvbtn_new = nullptr;
WSCvbtn* newvbtn_exit = nullptr;
WSCvlabel* newvlab_ws = nullptr;
WSCvbtn** newvbtn_score_you = nullptr;
WSCvlabel* newvlab_debug = nullptr;

// Frees the three pointer arrays, not the widgets they point to. The deletes come before the
// nulling, which would otherwise lose the arrays. As delete[] accepts null, a second call, or one
// before the window was ever built, does nothing.
void _forget_win_newwin000() {
  delete[] newvbtn;
  delete[] newvbtn_score_com;
  delete[] newvbtn_score_you;
  newwin000 = nullptr;
  newmenu_001 = nullptr;
  newpull_about = nullptr;
  newpull_level = nullptr;
  newdial_about = nullptr;
  newtext_about = nullptr;
  newvbtn = nullptr;
  newvlab_disp1 = nullptr;
  newvbtn_start = nullptr;
  newvbtn_score_com = nullptr;
  newvbtn_com = nullptr;
  newvlab_com_level = nullptr;
  newvbtn_you = nullptr;
  newvlab_you = nullptr;
  newvbtn_new = nullptr;
  newvbtn_exit = nullptr;
  newvlab_ws = nullptr;
  newvbtn_score_you = nullptr;
  newvlab_debug = nullptr;
}

// Entry i must spell index i, because the loop below gives newvbtn_names[i] to the widget stored
// in newvbtn[i]; swapping two entries would make one cell answer for another. The extern
// declaration in the header matters too: without it a const array at namespace scope would be
// visible in this file only.
const char* const newvbtn_names[25] = {
    "newvbtn[0]",  "newvbtn[1]",  "newvbtn[2]",  "newvbtn[3]",  "newvbtn[4]",
    "newvbtn[5]",  "newvbtn[6]",  "newvbtn[7]",  "newvbtn[8]",  "newvbtn[9]",
    "newvbtn[10]", "newvbtn[11]", "newvbtn[12]", "newvbtn[13]", "newvbtn[14]",
    "newvbtn[15]", "newvbtn[16]", "newvbtn[17]", "newvbtn[18]", "newvbtn[19]",
    "newvbtn[20]", "newvbtn[21]", "newvbtn[22]", "newvbtn[23]", "newvbtn[24]",
};

namespace {

using uchar = unsigned char;
using ushort = unsigned short;

// Every procedure gets the same instance name, "new_ep"; trigger and function tell them apart.
// setFunction() has to come before the move, which hands the procedure to the widget and leaves ep
// empty.
void bind(WSCbase* w, long trigger, WSCfunction fn, const char* fnName) {
  auto ep = std::make_unique<WSCprocedure>("new_ep", trigger);
  ep->setFunction(fn, fnName);
  w->addProcedure(std::move(ep));
}

// The parameter types turn a caller's plain numbers into the short and unsigned short passed to
// setPropertyV(); direct calls elsewhere have to spell that out, as in short(80).
void geometry(WSCbase* w, short x, short y, ushort width, ushort height) {
  w->setPropertyV(WSNx, x);
  w->setPropertyV(WSNy, y);
  w->setPropertyV(WSNwidth, width);
  w->setPropertyV(WSNheight, height);
}

// One small score square; both sides' ten squares are made alike.
WSCvbtn* scoreSquare(const char* name, short x, short y) {
  // The parent is read from the global, so newwin000 must be built before this helper,
  // colourSquare() or pushButton() is called.
  WSCvbtn* b = new WSCvbtn(newwin000, name);
  b->initialize();
  b->setPropertyV(WSNname, name);
  b->setPropertyV(WSNbackColor, "#bebebe");
  b->setPropertyV(WSNbackBlinkColor, "#ffffff");
  b->setPropertyV(WSNblinkType, uchar(1));
  b->setPropertyV(WSNvis, uchar(1));
  b->setPropertyV(WSNdet, uchar(0));
  geometry(b, x, y, 15, 15);
  b->setPropertyV(WSNforeColor, "DEF13");
  return b;
}

// A side's colour square, blue or red.
WSCvbtn* colourSquare(const char* name, const char* colour, short x, short y) {
  WSCvbtn* b = new WSCvbtn(newwin000, name);
  b->initialize();
  b->setPropertyV(WSNname, name);
  b->setPropertyV(WSNbackColor, colour);
  b->setPropertyV(WSNbackBlinkColor, "#ffffff");
  b->setPropertyV(WSNblinkType, uchar(1));
  b->setPropertyV(WSNgradation, uchar(1));
  b->setPropertyV(WSNvis, uchar(1));
  b->setPropertyV(WSNdet, uchar(0));
  geometry(b, x, y, 25, 25);
  b->setPropertyV(WSNforeColor, "DEF13");
  return b;
}

// A push button of the bottom half, its height left to the toolkit.
WSCvbtn* pushButton(const char* name, const char* label, short x, short y, ushort width) {
  WSCvbtn* b = new WSCvbtn(newwin000, name);
  b->initialize();
  b->setPropertyV(WSNname, name);
  b->setPropertyV(WSNlabelString, label);
  b->setPropertyV(WSNgradation, uchar(5));
  b->setPropertyV(WSNvis, uchar(1));
  // Set one by one because geometry() would also force a height.
  b->setPropertyV(WSNx, x);
  b->setPropertyV(WSNy, y);
  b->setPropertyV(WSNwidth, width);
  return b;
}

}  // namespace

void _create_win_newwin000() {
  // The new arrays' entries are unset until their widgets are made; squares 1 to 4 of each side
  // come near the end of this function, so nothing may read them earlier. Building again without
  // _forget_win_newwin000() in between would overwrite these pointers and leak the arrays.
  newvbtn = new WSCvbtn*[25];
  newvbtn_score_com = new WSCvbtn*[5];
  newvbtn_score_you = new WSCvbtn*[5];

  newwin000 = new WSCmainWindow(nullptr, "newwin000");
  newwin000->initialize();
  newwin000->setPropertyV(WSNname, "newwin000");
  newwin000->setPropertyV(WSNtitleString, "Quintap Ver.1.00");
  geometry(newwin000, 100, 100, 240, 460);
  newwin000->setPropertyV(WSNforeColor, "DEF1");
  newwin000->setPropertyV(WSNtitleBar, char(3));
  newwin000->setPropertyV(WSNvis, uchar(1));
  newwin000->setPropertyV(WSNdet, uchar(0));
  newwin000->setPropertyV(WSNindicatorOn, uchar(0));
  bind(newwin000, WSEV_INITIALIZE, ini, "ini");

  newmenu_001 = new WSCmenuArea(newwin000, "newmenu_001");
  newmenu_001->initialize();
  newmenu_001->setPropertyV(WSNname, "newmenu_001");
  geometry(newmenu_001, 0, 0, 240, 25);
  newmenu_001->setPropertyV(WSNvis, uchar(1));

  newpull_about = new WSCpulldownMenu(newmenu_001, "newpull_about");
  newpull_about->initialize();
  newpull_about->setPropertyV(WSNname, "newpull_about");
  // about() compares the menu's value with 1 and 2, the numbers these items end in. A new item
  // needs its own number here and its own test there.
  newpull_about->setPropertyV(WSNmenuItems, "Quintap:ep1_name::1,WideStudio:ep2_name::2");
  newpull_about->setPropertyV(WSNlabelString, "About...");
  newpull_about->setPropertyV(WSNvis, uchar(1));
  // Leaves room for newpull_level, which is 80 wide and gets no x of its own.
  newpull_about->setPropertyV(WSNx, short(80));
  newpull_about->setPropertyV(WSNwidth, ushort(80));
  newpull_about->setPropertyV(WSNheight, ushort(23));
  bind(newpull_about, WSEV_ACTIVATE, about, "about");

  newpull_level = new WSCpulldownMenu(newmenu_001, "newpull_level");
  newpull_level->initialize();
  newpull_level->setPropertyV(WSNname, "newpull_level");
  newpull_level->setPropertyV(WSNmenuItems, "Beginner:ep1_name::1,Normal:ep2_name::2,Expert:ep3_name::3");
  newpull_level->setPropertyV(WSNlabelString, "Game Level");
  newpull_level->setPropertyV(WSNvis, uchar(1));
  newpull_level->setPropertyV(WSNwidth, ushort(80));
  newpull_level->setPropertyV(WSNheight, ushort(23));
  bind(newpull_level, WSEV_ACTIVATE, m_level, "m_level");

  // The dialog hangs off the menu bar and is built hidden (no WSNvis).
  newdial_about = new WSCdialog(newmenu_001, "newdial_about");
  newdial_about->initialize();
  newdial_about->setPropertyV(WSNname, "newdial_about");
  newdial_about->setPropertyV(WSNok, uchar(0));
  newdial_about->setPropertyV(WSNno, uchar(0));
  newdial_about->setPropertyV(WSNcancelString, "Close");
  newdial_about->setPropertyV(WSNdefaultPosition, uchar(1));
  newdial_about->setPropertyV(WSNtitleString, "About...");
  geometry(newdial_about, 134, 11, 520, 600);
  newdial_about->setPropertyV(WSNshadowType, char(1));
  // about_resize() writes to newtext_about, which is still null here. Binding after geometry()
  // means that setting the size above cannot reach it.
  bind(newdial_about, WSEV_RESIZE, about_resize, "about_resize");

  newtext_about = new WSCtextField(newdial_about, "newtext_about");
  newtext_about->initialize();
  newtext_about->setPropertyV(WSNname, "newtext_about");
  newtext_about->setPropertyV(WSNenableInput, uchar(0));
  // A margin of 10 on each side: 520 - 20 = 500, the same 20 that about_resize() takes off the
  // width. That procedure leaves x and y alone, so the position set here stays.
  geometry(newtext_about, 10, 10, 500, 540);
  newtext_about->setPropertyV(WSNvis, uchar(1));

  for (int i = 0; i < 25; ++i) {
    WSCvbtn* b = new WSCvbtn(newwin000, newvbtn_names[i]);
    newvbtn[i] = b;
    b->initialize();
    b->setPropertyV(WSNname, newvbtn_names[i]);
    b->setPropertyV(WSNbackBlinkColor, "DEF11");
    b->setPropertyV(WSNblinkType, uchar(1));
    if (i == 20) b->setPropertyV(WSNemboss, uchar(0));
    b->setPropertyV(WSNgradation, uchar(1));
    b->setPropertyV(WSNvis, uchar(1));
    // The step equals the cell size, so the cells touch. Cell 13 is row 2, column 3: x = 20 + 120
    // = 140, y = 70 + 80 = 150. Cell 24 ends at 220, 270, leaving a margin of 20 in the 240-wide
    // window.
    geometry(b, short(20 + 40 * (i % 5)), short(70 + 40 * (i / 5)), 40, 40);
    b->setPropertyV(WSNforeColor, "DEF13");
    // One procedure serves all 25 cells and has to tell them apart by the widget it is handed.
    bind(b, WSEV_ACTIVATE, btnON, "btnON");
  }

  newvlab_disp1 = new WSCvlabel(newwin000, "newvlab_disp1");
  newvlab_disp1->initialize();
  newvlab_disp1->setPropertyV(WSNname, "newvlab_disp1");
  newvlab_disp1->setPropertyV(WSNshadowType, char(1));
  newvlab_disp1->setPropertyV(WSNbackColor, "#000000");
  newvlab_disp1->setPropertyV(WSNvis, uchar(1));
  newvlab_disp1->setPropertyV(WSNx, short(20));
  newvlab_disp1->setPropertyV(WSNy, short(310));
  newvlab_disp1->setPropertyV(WSNwidth, ushort(200));
  newvlab_disp1->setPropertyV(WSNforeColor, "#00ff00");

  newvbtn_start = pushButton("newvbtn_start", "Start!", 20, 350, 200);
  bind(newvbtn_start, WSEV_ACTIVATE, start, "start");

  // The computer's squares step right by their own width of 15, from 20 to 95, just short of the
  // level label at 100.
  newvbtn_score_com[0] = scoreSquare("newvbtn_score_com[0]", 20, 50);

  newvbtn_com = colourSquare("newvbtn_com", "#0000ff", 195, 40);

  newvlab_com_level = new WSCvlabel(newwin000, "newvlab_com_level");
  newvlab_com_level->initialize();
  newvlab_com_level->setPropertyV(WSNname, "newvlab_com_level");
  newvlab_com_level->setPropertyV(WSNshadowType, char(-1));
  // The level in brackets is typed by hand to match the first item of newpull_level; nothing here
  // links the two.
  newvlab_com_level->setPropertyV(WSNlabelString, "Computer\n(Beginner)");
  newvlab_com_level->setPropertyV(WSNalignmentV, uchar(4));
  newvlab_com_level->setPropertyV(WSNalignmentH, uchar(1));
  newvlab_com_level->setPropertyV(WSNvis, uchar(1));
  newvlab_com_level->setPropertyV(WSNx, short(100));
  newvlab_com_level->setPropertyV(WSNy, short(38));
  newvlab_com_level->setPropertyV(WSNwidth, ushort(90));

  newvbtn_you = colourSquare("newvbtn_you", "#ff0000", 20, 275);

  newvlab_you = new WSCvlabel(newwin000, "newvlab_you");
  newvlab_you->initialize();
  newvlab_you->setPropertyV(WSNname, "newvlab_you");
  newvlab_you->setPropertyV(WSNshadowType, char(-1));
  newvlab_you->setPropertyV(WSNlabelString, "You");
  newvlab_you->setPropertyV(WSNalignmentV, uchar(3));
  newvlab_you->setPropertyV(WSNalignmentH, uchar(0));
  newvlab_you->setPropertyV(WSNvis, uchar(1));
  geometry(newvlab_you, 50, 275, 55, 25);

  newvbtn_new = pushButton("newvbtn_new", "New Game", 20, 390, 130);
  bind(newvbtn_new, WSEV_ACTIVATE, Reset, "Reset");

  // "New Game" ends at 20 + 130 = 150; after a gap of 5 this button runs to 220, level with the
  // board's right edge.
  newvbtn_exit = pushButton("newvbtn_exit", "Exit", 155, 390, 65);
  bind(newvbtn_exit, WSEV_ACTIVATE, exit_prog, "exit_prog");

  newvlab_ws = new WSCvlabel(newwin000, "newvlab_ws");
  newvlab_ws->initialize();
  newvlab_ws->setPropertyV(WSNname, "newvlab_ws");
  newvlab_ws->setPropertyV(WSNlabelString, "Powered by WideStudio");
  newvlab_ws->setPropertyV(WSNgradation, uchar(1));
  newvlab_ws->setPropertyV(WSNvis, uchar(1));
  geometry(newvlab_ws, 20, 430, 200, 20);

  newvbtn_score_com[1] = scoreSquare("newvbtn_score_com[1]", 35, 50);
  newvbtn_score_com[2] = scoreSquare("newvbtn_score_com[2]", 50, 50);
  newvbtn_score_com[3] = scoreSquare("newvbtn_score_com[3]", 65, 50);
  newvbtn_score_com[4] = scoreSquare("newvbtn_score_com[4]", 80, 50);

  // Index 0 is the rightmost square, ending at 205 + 15 = 220 under the board's edge; higher
  // indices step left by 15, down to 145.
  newvbtn_score_you[0] = scoreSquare("newvbtn_score_you[0]", 205, 275);
  newvbtn_score_you[1] = scoreSquare("newvbtn_score_you[1]", 190, 275);
  newvbtn_score_you[2] = scoreSquare("newvbtn_score_you[2]", 175, 275);
  newvbtn_score_you[3] = scoreSquare("newvbtn_score_you[3]", 160, 275);
  newvbtn_score_you[4] = scoreSquare("newvbtn_score_you[4]", 145, 275);

  // A spare label: nothing shows it or writes to it.
  newvlab_debug = new WSCvlabel(newwin000, "newvlab_debug");
  newvlab_debug->initialize();
  newvlab_debug->setPropertyV(WSNname, "newvlab_debug");
  geometry(newvlab_debug, 2, 27, 120, 20);

  // Comes last, when every widget exists and every procedure is bound, so the window never appears
  // half built.
  newwin000->setVisible(1);
}

}  // namespace quintap
