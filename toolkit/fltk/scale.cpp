// The desktop's scale and room: the model and the game work in logical pixels,
// the screen has a scale of device pixels for each. The scale is read from the
// display's Xft.dpi resource, as X toolkits read it (96 dpi is scale 1), and
// lowered where the main window would not fit the screen at it.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

double factor = 1.0;
// The scale the desktop asks for; the main window's size may lower it until
// the first widget inside is made.
double wanted = 1.0;
bool settled = false;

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

void setFactor(double f) {
  factor = f;
  // Scroll bars are FLTK's own widgets; they take their width from here.
  Fl::scrollbar_size(px(16));
}

}  // namespace

void readScale() {
  const double dpi = dpiResource(fl_display);
  // Never below the drawn size: texts and squares would not fit.
  wanted = std::isfinite(dpi) && dpi > 96 ? dpi / 96.0 : 1.0;
  settled = false;
  setFactor(wanted);
}

void fitScale(long w, long h) {
  if (settled || w <= 0 || h <= 0) return;
  const Rect room = workArea();
  const double across = static_cast<double>(room.w - 2 * kFrameEdge) / static_cast<double>(w);
  const double down = static_cast<double>(room.h - kFrameTop - kFrameEdge) / static_cast<double>(h);
  setFactor(std::max(1.0, std::min({wanted, across, down})));
}

void settleScale() { settled = true; }

int px(long logical) { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }

long logical(int screen) { return std::lround(static_cast<double>(screen) / factor); }

// Four CARDINALs of a window's property, if it has them.
bool fourCardinals(Window w, const char* name, long out[4]) {
  Display* d = fl_display;
  const Atom prop = d && w ? XInternAtom(d, name, True) : None;
  if (prop == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  const bool ok = XGetWindowProperty(d, w, prop, 0, 4, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
                      Success &&
                  type == XA_CARDINAL && format == 32 && n == 4;
  // Xlib hands 32-bit items over as longs.
  if (ok) std::copy_n(reinterpret_cast<const long*>(data), 4, out);
  if (data) XFree(data);
  return ok;
}

Rect workArea() {
  long v[4];
  // The first desktop's: window managers give every desktop the same.
  if (fl_display && fourCardinals(RootWindow(fl_display, fl_screen), "_NET_WORKAREA", v) && v[2] > 0 && v[3] > 0)
    return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  return {0, 0, Fl::w(), Fl::h()};
}

Frame frameOf(const Fl_Window* win) {
  long v[4];
  if (win && fourCardinals(fl_xid(win), "_NET_FRAME_EXTENTS", v))
    return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  return {0, 0, 0, 0};
}

void keepInside(const Rect& room, int w, int h, int& x, int& y) {
  x = std::max(room.x + kFrameEdge, std::min(x, room.x + room.w - w - kFrameEdge));
  y = std::max(room.y + kFrameTop, std::min(y, room.y + room.h - h - kFrameEdge));
}

}  // namespace wsfltk
