// The desktop: the display connection, its scale, its room and the frames
// around windows. The model and the game work in logical pixels; the screen
// has a scale of device pixels for each, 1 at 96 dpi, lowered where the main
// window would not fit the work area at it.
//
// This is where FLTK 1.3 and 1.4 differ, and where the calls that only make
// sense on X11 are kept:
// - 1.3 draws in device pixels, so the backend scales every length itself
//   (px) from the display's Xft.dpi resource;
// - 1.4 scales everything it draws by its screen scale, which it reads from
//   the desktop itself: the backend works in FLTK's units (px is 1:1) and
//   only tells FLTK how far to lower that scale. Never both.
// - 1.4 also draws natively on Wayland. There the compositor places every
//   window and draws at the output's scale; no Xlib call is made (xDisplay()
//   is null), and the frame, the work area's panels and window positions are
//   not the game's to know.
#include <FL/Fl.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "toolkit/WSDappDev.h"
#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/screen.h"

#if FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION >= 4
#define WSFLTK_SCALES 1
#include <FL/Fl_Preferences.H>
#include <FL/fl_utf8.h>
#else
#define WSFLTK_SCALES 0
#endif
// An FLTK 1.4 built with its Wayland backend (Debian's is, beside X11).
#if WSFLTK_SCALES && defined(FLTK_USE_WAYLAND)
#define WSFLTK_WAYLAND 1
#else
#define WSFLTK_WAYLAND 0
#endif

namespace wsfltk {
namespace {

// Screen units per logical pixel: the whole scale on 1.3, 1 on 1.4.
double factor = 1.0;
// The scale the desktop asks for; the main window's size may lower it until
// the first widget inside is made.
double wanted = 1.0;
bool settled = false;
// What a window manager adds around a top-level window, in device pixels, until
// it says (_NET_FRAME_EXTENTS): a title bar above and a thin frame.
constexpr int kDeviceFrameTop = 32, kDeviceFrameEdge = 6;

#if WSFLTK_SCALES
// Null when FLTK drew on a display that is not X11.
Display* xDisplay() { return fl_x11_display(); }
Window xWindow(const Fl_Window* w) { return fl_x11_xid(w); }
double unitPixels() { return Fl::screen_scale(0); }
#else
Display* xDisplay() { return fl_display; }
Window xWindow(const Fl_Window* w) { return fl_xid(w); }
double unitPixels() { return 1.0; }
#endif

// Device pixels to screen units, rounded the way that keeps a length inside.
int toUnits(long device) { return static_cast<int>(std::floor(static_cast<double>(device) / unitPixels())); }

#if !WSFLTK_SCALES
// The resource as the display's server holds it (what xrdb loaded); not from
// ~/.Xdefaults, so the scale belongs to the desktop being drawn on.
double dpiResource(Display* d) {
  const char* all = d ? XResourceManagerString(d) : nullptr;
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
#endif

// The scale the desktop asks for, device pixels per logical pixel.
double desktopScale() {
#if WSFLTK_SCALES
  return Fl::screen_scale(0);
#else
  const double dpi = dpiResource(xDisplay());
  return std::isfinite(dpi) && dpi > 0 ? dpi / 96.0 : 1.0;
#endif
}

void setScale(double s) {
#if WSFLTK_SCALES
  for (int n = 0; n < Fl::screen_count(); ++n) Fl::screen_scale(n, static_cast<float>(s));
#else
  factor = s;
#endif
  // Scroll bars are FLTK's own widgets; they take their width from here.
  Fl::scrollbar_size(px(16));
}

// Four CARDINALs of a window's property, if it has them.
bool fourCardinals(Window w, const char* name, long out[4]) {
  Display* d = xDisplay();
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

// The work area in device pixels.
Rect deviceWorkArea() {
  long v[4];
  Display* d = xDisplay();
  // The first desktop's: window managers give every desktop the same.
  if (d && fourCardinals(RootWindow(d, DefaultScreen(d)), "_NET_WORKAREA", v) && v[2] > 0 && v[3] > 0)
    return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  if (d) return {0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  int x, y, w, h;
  Fl::screen_work_area(x, y, w, h, 0);
  const double u = unitPixels();
  return {static_cast<int>(x * u), static_cast<int>(y * u), static_cast<int>(w * u), static_cast<int>(h * u)};
}

// The server went away (shut down or crashed): one line and a failing status,
// at once. Xlib's own message spans lines and ends in a carriage return.
int lostDisplay(Display*) {
  std::fprintf(stderr, "%s: lost the connection to the X display\n", appName());
  std::fflush(stderr);
  _exit(1);
}

// A protocol error (a request on a window that just went away) is no reason
// to stop the game, which Xlib's default handler would do.
int protocolError(Display* d, XErrorEvent* e) {
  char text[128];
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X error ignored: %s (request %d)\n", appName(), text, e->request_code);
  return 0;
}

#if WSFLTK_WAYLAND
// The display's variables, as Xlib reads DISPLAY (the game has none of its
// own); unset and empty alike.
const char* displayVariable(const char* name) {
  const char* v = fl_getenv(name);
  return v && *v ? v : nullptr;
}

// Whether a compositor answers at WAYLAND_DISPLAY, as libwayland finds it (a
// name in XDG_RUNTIME_DIR, or a path). Asked before FLTK is: FLTK falls back
// to X11 by itself, and ends the program with lines of its own where that
// fails too.
bool compositorAnswers() {
  const char* name = displayVariable("WAYLAND_DISPLAY");
  if (!name) return false;
  std::string path = name;
  if (name[0] != '/') {
    const char* dir = displayVariable("XDG_RUNTIME_DIR");
    if (!dir) return false;
    path = std::string(dir) + "/" + name;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// FLTK ends the program through Fl::fatal when the compositor goes away (or
// breaks the protocol), with a message of its own: one line of ours instead,
// at once.
void lostCompositor(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (std::strstr(text, "Wayland"))
    std::fprintf(stderr, "%s: lost the connection to the Wayland compositor\n", appName());
  else
    std::fprintf(stderr, "%s: %s\n", appName(), text);
  std::fflush(stderr);
  _exit(1);
}
#endif

}  // namespace

const char* appName() {
  const std::string& name = WSGIappDev()->getInstanceName();
  return name.empty() ? "toolkit" : name.c_str();
}

bool openDisplay() {
#if WSFLTK_WAYLAND
  // Wayland where the session offers it, unless FLTK_BACKEND=x11 asks for X11
  // (XWayland). Said to FLTK before its first call, which picks the backend:
  // left alone, FLTK would try a compositor at the default name, and fall
  // back to X11 or end the program with lines of its own.
  const char* backend = displayVariable("FLTK_BACKEND");
  const bool x11Asked = backend && std::strcmp(backend, "x11") == 0;
  const bool wayland = !x11Asked && compositorAnswers();
  setenv("FLTK_BACKEND", wayland ? "wayland" : "x11", 1);
#endif
#if WSFLTK_SCALES
  // FLTK's options file (~/.config/fltk.org/) is not the game's to read: the
  // game reads no file of the user's.
  Fl_Preferences::file_access(Fl_Preferences::NONE);
  // The window has one size; Ctrl+/- would rescale it past the work area.
  Fl::keyboard_screen_scaling(0);
#endif
#if WSFLTK_WAYLAND
  if (wayland) {
    Fl::fatal = lostCompositor;
    fl_open_display();
    readScale();
    return true;
  }
#endif
  // FLTK would exit from inside on a missing display; say it once, plainly.
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
#if WSFLTK_WAYLAND
    if (!x11Asked && displayVariable("WAYLAND_DISPLAY"))
      std::fprintf(stderr, "%s: no Wayland compositor at \"%s\" and no X display \"%s\"\n", appName(),
                   displayVariable("WAYLAND_DISPLAY"), XDisplayName(nullptr));
    else
#endif
      std::fprintf(stderr, "%s: cannot open the X display \"%s\" (is DISPLAY set?)\n", appName(),
                   XDisplayName(nullptr));
    return false;
  }
#if WSFLTK_SCALES
  fl_x11_use_display(display);
  fl_open_display();
#else
  fl_open_display(display);
#endif
  // After FLTK's own, which 1.4 installs as it opens the display.
  XSetIOErrorHandler(lostDisplay);
  XSetErrorHandler(protocolError);
  readScale();
  return true;
}

bool placesWindows() { return xDisplay() != nullptr; }

std::string windowClass() {
  std::string cls = WSGIappDev()->getInstanceName();
#if WSFLTK_WAYLAND
  // Wayland compositors match the app_id (FLTK's window class) to the
  // desktop entry's name, which is the program's in lower case.
  if (!xDisplay())
    for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return cls;
}

void readScale() {
  const double s = desktopScale();
  // Never below the drawn size: texts and squares would not fit.
  wanted = std::isfinite(s) && s > 1.0 ? s : 1.0;
  settled = false;
  setScale(wanted);
}

void fitScale(long w, long h) {
  if (settled || w <= 0 || h <= 0) return;
  const Rect room = deviceWorkArea();
  setScale(wsscreen::fitScale(wanted, w, h, room.w, room.h, 2 * kDeviceFrameEdge, kDeviceFrameTop + kDeviceFrameEdge));
}

void settleScale() { settled = true; }

int px(long logical) { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }

long logical(int screen) { return std::lround(static_cast<double>(screen) / factor); }

int frameTop() { return toUnits(kDeviceFrameTop); }
int frameEdge() { return toUnits(kDeviceFrameEdge); }

Rect workArea() {
  const Rect d = deviceWorkArea();
  const double u = unitPixels();
  const int x = static_cast<int>(std::ceil(d.x / u)), y = static_cast<int>(std::ceil(d.y / u));
  return {x, y, toUnits(d.x + d.w) - x, toUnits(d.y + d.h) - y};
}

Frame frameOf(const Fl_Window* win) {
  long v[4];
  if (win && xDisplay() && fourCardinals(xWindow(win), "_NET_FRAME_EXTENTS", v))
    return {toUnits(v[0]), toUnits(v[1]), toUnits(v[2]), toUnits(v[3])};
  return {0, 0, 0, 0};
}

void keepInside(const Rect& room, int w, int h, int& x, int& y) {
  x = std::max(room.x + frameEdge(), std::min(x, room.x + room.w - w - frameEdge()));
  y = std::max(room.y + frameTop(), std::min(y, room.y + room.h - h - frameEdge()));
}

void layOutNow(Fl_Text_Display* t) {
#if WSFLTK_SCALES
  t->recalc_display();
#else
  (void)t;  // 1.3 lays out as it resizes
#endif
}

DevicePixels::DevicePixels(int& x, int& y, int& w, int& h) {
#if WSFLTK_SCALES
  scale_ = fl_override_scale();
  if (scale_ != 1.0f) {
    // As FLTK maps a box's edges, so that this drawing meets its neighbours'.
    const auto edge = [this](int v) { return static_cast<int>(v * scale_ + 0.001f); };
    const int r = edge(x + w), b = edge(y + h);
    x = edge(x);
    y = edge(y);
    w = r - x;
    h = b - y;
  }
#else
  (void)x, (void)y, (void)w, (void)h;
#endif
}

DevicePixels::~DevicePixels() {
#if WSFLTK_SCALES
  fl_restore_scale(scale_);
#endif
}

int DevicePixels::px(long logical) const {
  return static_cast<int>(std::lround(static_cast<double>(logical) * factor * scale_));
}

}  // namespace wsfltk
