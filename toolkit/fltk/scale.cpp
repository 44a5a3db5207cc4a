// The desktop's scale: the model and the game work in logical pixels, the
// screen has a scale of device pixels for each. Read from the display's Xft.dpi
// resource, as X toolkits read it; 96 dpi is scale 1.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

double factor = 1.0;

// The resource as the display's server holds it (what xrdb loaded); not from
// ~/.Xdefaults, so the scale belongs to the desktop being drawn on.
double dpiResource(Display* d) {
  const char* all = XResourceManagerString(d);
  if (!all) return 0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(all);
  if (!db) return 0;
  char* type = nullptr;
  XrmValue value{};
  double dpi = 0;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    char* end = nullptr;
    dpi = std::strtod(value.addr, &end);
    if (end == value.addr) dpi = 0;
  }
  XrmDestroyDatabase(db);
  return dpi;
}

}  // namespace

void readScale() {
  const double dpi = dpiResource(fl_display);
  // Never below the drawn size (texts and squares would not fit), nor a
  // window larger than any screen from a mistyped value.
  factor = std::isfinite(dpi) && dpi > 96 ? std::min(dpi / 96.0, 4.0) : 1.0;
  // Scroll bars are FLTK's own widgets; they take their width from here.
  Fl::scrollbar_size(px(16));
}

int px(long logical) { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }

long logical(int screen) { return std::lround(static_cast<double>(screen) / factor); }

}  // namespace wsfltk
