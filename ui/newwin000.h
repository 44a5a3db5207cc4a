// The main window and the About dialog: every widget pointer, and the init
// handler that builds them all and binds their procedures.
#pragma once

#include "toolkit/ws.h"

namespace quintap {

extern WSCmainWindow* newwin000;
extern WSCmenuArea* newmenu_001;
extern WSCpulldownMenu* newpull_about;
extern WSCpulldownMenu* newpull_level;
extern WSCdialog* newdial_about;
extern WSCtextField* newtext_about;
extern WSCvbtn** newvbtn;            // 25 cells, index = row x 5 + column
extern WSCvlabel* newvlab_disp1;     // the message line
extern WSCvbtn* newvbtn_start;
extern WSCvbtn** newvbtn_score_com;  // 5 squares, filled from the left
extern WSCvbtn* newvbtn_com;
extern WSCvlabel* newvlab_com_level;
extern WSCvbtn* newvbtn_you;
extern WSCvlabel* newvlab_you;
extern WSCvbtn* newvbtn_new;
extern WSCvbtn* newvbtn_exit;
extern WSCvlabel* newvlab_ws;
extern WSCvbtn** newvbtn_score_you;  // 5 squares, filled from the right
extern WSCvlabel* newvlab_debug;

// The cells' instance names, "newvbtn[0]" ... "newvbtn[24]": the only link
// between a pressed cell and its index on the board.
extern const char* const newvbtn_names[25];

void _create_win_newwin000();
// Once the toolkit has deleted the widgets: every pointer above back to null
// and the arrays freed, so that the window can be built again (tests). A new
// pointer goes into this list too.
void _forget_win_newwin000();

}  // namespace quintap
