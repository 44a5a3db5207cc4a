// The main module: the font and cursor tables and the toolkit settings made
// during static initialisation, before the main loop runs the init handlers.
#include "app/Quintap.h"

#include "data/quintap.xpm"
#include "toolkit/ws.h"
#include "ui/newwin000.h"

namespace quintap {

// Windows LOGFONT fields in order: height, width, escapement, orientation,
// weight, italic, underline, strike-out, charset (128 Shift-JIS), output and
// clip precision, quality, pitch and family, face name.
const char* fon[16] = {
    "13,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "15,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "17,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "19,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "22,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "24,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "26,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    "34,0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

const char* mou[8] = {
    "0   IDC_ARROW", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

void _font_init_() { WSGFloadFontData(fon); }
void _mouse_init_() { WSGFloadMouseCursorData(mou); }

namespace {

// The settings must be in place before the main loop starts; the procedure
// registry fills itself from each procedure module's own static object.
struct StartUp {
  StartUp() {
    WSGFdeviceInitialize();
    WSDappDev::setInitHandler(_font_init_);
    WSDappDev::setInitHandler(_mouse_init_);
    WSGIappLocaleSet()->setDefaultEncoding(21L);
    WSGIappDev()->setInstanceName("Quintap");
    WSGIappDev()->setIcon(quintap_xpm);
    WSDappDev::setInitHandler(_create_win_newwin000);
  }
};
StartUp startUp;

}  // namespace

}  // namespace quintap
