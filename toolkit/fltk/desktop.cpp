// The desktop: the display connection, its scale, its room and the frames
// around windows. The model and the game work in logical pixels; the screen
// has a scale of device pixels for each, 1 at 96 dpi, lowered where the main
// window would not fit the work area at it.
//
// What differs between FLTK 1.3 and 1.4 sits in one block below, what only
// Wayland needs in another; the rest reads the same for all:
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

#include <unistd.h>

#include "toolkit/WSDappDev.h"
#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/screen.h"

// FLTK 1.4 scales what it draws by the desktop's scale itself; 1.3 draws in
// device pixels and leaves the scale to us.
#if FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION >= 4
#define WSFLTK_SCALED_BY_FLTK 1
#else
#define WSFLTK_SCALED_BY_FLTK 0
#endif
// An FLTK 1.4 built with its Wayland backend (Debian's is, beside X11).
#if WSFLTK_SCALED_BY_FLTK && defined(FLTK_USE_WAYLAND)
#define WSFLTK_WAYLAND 1
#else
#define WSFLTK_WAYLAND 0
#endif

#if WSFLTK_SCALED_BY_FLTK
#include <FL/Fl_Preferences.H>
#endif
#if WSFLTK_WAYLAND
#include <FL/fl_utf8.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <wayland-client.h>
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

// --- what differs between FLTK 1.3 and 1.4 ---
#if WSFLTK_SCALED_BY_FLTK

// Null when FLTK drew on a display that is not X11.
Display* xDisplay() { return fl_x11_display(); }
Window xWindow(const Fl_Window* w) { return fl_x11_xid(w); }
// Device pixels per screen unit.
double unitPixels() { return Fl::screen_scale(0); }
// The scale the desktop asks for, device pixels per logical pixel.
double desktopScale() { return Fl::screen_scale(0); }
void useScale(double s) {
  for (int n = 0; n < Fl::screen_count(); ++n) Fl::screen_scale(n, static_cast<float>(s));
}
// What FLTK 1.4 would otherwise do on its own account.
void keepFltkToItself() {
  // FLTK's options file (~/.config/fltk.org/) is not the game's to read: the
  // game reads no file of the user's.
  Fl_Preferences::file_access(Fl_Preferences::NONE);
  // The window has one size; Ctrl+/- would rescale it past the work area.
  Fl::keyboard_screen_scaling(0);
}
void drawOnX(Display* d) {
  fl_x11_use_display(d);
  fl_open_display();
}
void layOutText(Fl_Text_Display* t) { t->recalc_display(); }
float drawingScale() { return fl_override_scale(); }
void restoreDrawingScale(float s) { fl_restore_scale(s); }

#else

Display* xDisplay() { return fl_display; }
Window xWindow(const Fl_Window* w) { return fl_xid(w); }
double unitPixels() { return 1.0; }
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
double desktopScale() {
  const double dpi = dpiResource(xDisplay());
  return std::isfinite(dpi) && dpi > 0 ? dpi / 96.0 : 1.0;
}
void useScale(double s) { factor = s; }
void keepFltkToItself() {}
void drawOnX(Display* d) { fl_open_display(d); }
void layOutText(Fl_Text_Display*) {}  // 1.3 lays out as it resizes
float drawingScale() { return 1.0f; }
void restoreDrawingScale(float) {}

#endif

// --- what only Wayland needs ---
#if WSFLTK_WAYLAND

// The display's variables, as Xlib reads DISPLAY (the game has none of its
// own); unset and empty alike.
const char* displayVariable(const char* name) {
  const char* v = fl_getenv(name);
  return v && *v ? v : nullptr;
}

enum class Compositor { none, noInput, ready };
Compositor compositor = Compositor::none;

// Connects to the socket WAYLAND_DISPLAY names, as libwayland finds it (a
// name in XDG_RUNTIME_DIR, or a path); -1 where nobody listens there.
int compositorSocket() {
  const char* name = displayVariable("WAYLAND_DISPLAY");
  if (!name) return -1;
  std::string path = name;
  if (name[0] != '/') {
    const char* dir = displayVariable("XDG_RUNTIME_DIR");
    if (!dir) return -1;
    path = std::string(dir) + "/" + name;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return fd;
  close(fd);
  return -1;
}

// What the compositor at WAYLAND_DISPLAY offers, asked before FLTK is: FLTK
// falls back to X11 by itself and ends the program with lines of its own
// where that fails too, and it crashes where the compositor has no seat (a
// display-only session).
Compositor askCompositor() {
  const int fd = compositorSocket();
  if (fd < 0) return Compositor::none;
  // Owns the socket from here on.
  wl_display* d = wl_display_connect_to_fd(fd);
  if (!d) return Compositor::none;
  bool seat = false;
  static const wl_registry_listener listener = {
      [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
        if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, uint32_t) {},
  };
  wl_registry* registry = wl_display_get_registry(d);
  wl_registry_add_listener(registry, &listener, &seat);
  const bool answered = wl_display_roundtrip(d) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(d);
  if (!answered) return Compositor::none;
  return seat ? Compositor::ready : Compositor::noInput;
}

// Wayland where the session offers it, unless FLTK_BACKEND=x11 asks for X11
// (XWayland). Said to FLTK before its first call, which picks the backend:
// left alone, FLTK would try a compositor at the default name, and fall back
// to X11 or end the program with lines of its own.
bool x11Asked = false;
bool chooseWayland() {
  const char* backend = displayVariable("FLTK_BACKEND");
  x11Asked = backend && std::strcmp(backend, "x11") == 0;
  compositor = x11Asked ? Compositor::none : askCompositor();
  const bool wayland = compositor == Compositor::ready;
  setenv("FLTK_BACKEND", wayland ? "wayland" : "x11", 1);
  return wayland;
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

void drawOnWayland() {
  Fl::fatal = lostCompositor;
  fl_open_display();
}

// The line for no display at all: this build could have opened either.
std::string noDisplay() {
  const std::string x = *XDisplayName(nullptr) ? std::string("no X display at \"") + XDisplayName(nullptr) + "\""
                                                : "no X display (DISPLAY is not set)";
  if (x11Asked) return "FLTK_BACKEND=x11 asks for X11, and " + x;
  const char* name = displayVariable("WAYLAND_DISPLAY");
  if (!name) return "no Wayland compositor (WAYLAND_DISPLAY is not set), and " + x;
  if (compositor == Compositor::noInput)
    return "the Wayland compositor at \"" + std::string(name) + "\" offers no input (no seat), and " + x;
  return "no Wayland compositor at \"" + std::string(name) + "\", and " + x;
}

// What Wayland's desktops match to the desktop entry: its name, the
// program's in lower case.
std::string appId() {
  std::string id = WSGIappDev()->getInstanceName();
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

#else

bool chooseWayland() { return false; }
void drawOnWayland() {}
std::string noDisplay() {
  return "cannot open the X display \"" + std::string(XDisplayName(nullptr)) + "\" (is DISPLAY set?)";
}

#endif

// Device pixels to screen units, rounded the way that keeps a length inside.
int toUnits(long device) { return static_cast<int>(std::floor(static_cast<double>(device) / unitPixels())); }

void setScale(double s) {
  useScale(s);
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

}  // namespace

const char* appName() {
  const std::string& name = WSGIappDev()->getInstanceName();
  return name.empty() ? "toolkit" : name.c_str();
}

bool openDisplay() {
  const bool wayland = chooseWayland();
  keepFltkToItself();
  if (wayland) {
    drawOnWayland();
  } else {
    // FLTK would exit from inside on a missing display; say it once, plainly.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
      std::fprintf(stderr, "%s: %s\n", appName(), noDisplay().c_str());
      return false;
    }
    drawOnX(display);
    // After FLTK's own, which 1.4 installs as it opens the display.
    XSetIOErrorHandler(lostDisplay);
    XSetErrorHandler(protocolError);
  }
  readScale();
  return true;
}

bool placesWindows() { return xDisplay() != nullptr; }

void setWindowClass(Fl_Window* win) {
  // FLTK keeps a copy. On Wayland it is not used: see appId().
  const std::string& cls = WSGIappDev()->getInstanceName();
  if (!cls.empty()) win->xclass(cls.c_str());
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

void layOutNow(Fl_Text_Display* t) { layOutText(t); }

DevicePixels::DevicePixels(int& x, int& y, int& w, int& h) : scale_(drawingScale()) {
  if (scale_ != 1.0f) {
    // As FLTK maps a box's edges, so that this drawing meets its neighbours'.
    const auto edge = [this](int v) { return static_cast<int>(v * scale_ + 0.001f); };
    const int r = edge(x + w), b = edge(y + h);
    x = edge(x);
    y = edge(y);
    w = r - x;
    h = b - y;
  }
}

DevicePixels::~DevicePixels() { restoreDrawingScale(scale_); }

int DevicePixels::px(long logical) const {
  return static_cast<int>(std::lround(static_cast<double>(logical) * factor * scale_));
}

}  // namespace wsfltk

#if WSFLTK_WAYLAND
// FLTK 1.4.3 names each window it decorates on Wayland (its app_id) after the
// program's file, through this call of libdecor's: a renamed copy would no
// longer match the desktop entry, which gives the dock its icon. The
// program's own definition comes first in the symbol lookup, so FLTK's call
// lands here and goes on to libdecor with the game's name.
struct libdecor_frame;
extern "C" void libdecor_frame_set_app_id(libdecor_frame* frame, const char* app_id) {
  using SetAppId = void (*)(libdecor_frame*, const char*);
  static const auto real = reinterpret_cast<SetAppId>(dlsym(RTLD_NEXT, "libdecor_frame_set_app_id"));
  const std::string id = wsfltk::appId();
  if (real) real(frame, id.empty() ? app_id : id.c_str());
}
#endif
