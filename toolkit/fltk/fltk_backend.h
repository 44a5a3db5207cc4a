// What the files of the FLTK backend share: the peer that mirrors one model
// widget, the look helpers, fonts, text conversion and the loop.
#pragma once

#include <FL/Enumerations.H>

#include <string>

#include "toolkit/WSCbase.h"
#include "toolkit/blink.h"
#include "toolkit/fltk/encoding.h"
#include "toolkit/look.h"
#include "toolkit/paint.h"
#include "toolkit/peer.h"

class Fl_Widget;
class Fl_Group;
class Fl_Text_Display;
class Fl_Window;

namespace wsfltk {

// One model widget's FLTK side: the shared peer (toolkit/peer.h) over an
// FLTK widget.
class Peer : public wspeer::Peer {
public:
  // FLTK adds new widgets to the "current" group; ours are placed by hand.
  explicit Peer(WSCbase* m);

  virtual Fl_Widget* widget() = 0;
  // Where children are added; null for widgets that hold none.
  virtual Fl_Group* container() { return nullptr; }

  void repaint() override;
  // Into the nearest ancestor's group.
  void attach() override;
  void detach() override;
  void showPending() override;

protected:
  // The model's geometry changed.
  void applyGeometry() override;
  void applyVisible() override;
};

inline Peer* peerOf(const WSCbase* w) { return static_cast<Peer*>(wspeer::peerOf(w)); }

// --- the desktop (desktop.cpp): display, scale, room, frames ---

// Opens the display and reads its scale; false, with one line said, if there
// is none. On FLTK 1.4 that is a Wayland compositor where WAYLAND_DISPLAY
// names one that answers and offers input (a seat), unless FLTK_BACKEND is
// x11; else X11.
bool openDisplay();
// Whether the program places its top-level windows (X11); on Wayland the
// compositor does.
bool placesWindows();
// Gives a top-level window the application's instance name as its class,
// which X11 window managers and window lists group by and find the icon
// with. On Wayland every window's app_id is the desktop entry's name (the
// same in lower case), whatever the program's file is called.
void setWindowClass(Fl_Window* win);
// The application's instance name, which messages start with.
const char* appName();

// Reads the desktop's scale from the open display, once, before any widget:
// device pixels per logical pixel, 1 at 96 dpi, 2 at 192, never below 1.
void readScale();
// Lowers the scale the desktop asks for, never below 1, until a window of
// this logical size fits the work area with room for its frame. The main
// window calls it whenever its size changes, until settleScale: the first
// widget made inside it settles the scale for good.
void fitScale(long w, long h);
void settleScale();
// A logical length or position in screen units (what FLTK's calls take).
// Edges are converted, not sizes: a widget spans px(x) to px(x + w), so
// neighbours still touch.
int px(long logical);
// A screen length in logical pixels, for sizes the user makes.
long logical(int screen);

// Draws in device pixels for as long as it lives, for lines that must stay
// one device pixel wide at any scale: converts the box to device pixels.
class DevicePixels {
public:
  DevicePixels(int& x, int& y, int& w, int& h);
  ~DevicePixels();
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;
  // A logical length in device pixels.
  int px(long logical) const;

private:
  float scale_ = 1.0f;
};

// Lays a text display out for its size at once (FLTK 1.4 waits for the next
// draw), so that its text area can be read right after a resize.
void layOutNow(Fl_Text_Display* t);

struct Rect {
  int x, y, w, h;
};
// Where top-level windows may go, in screen units: the window manager's work
// area (_NET_WORKAREA, without its panels), else the whole screen.
Rect workArea();
// What a window manager adds around a top-level window, in screen units, for
// windows not mapped yet: a title bar above and a thin frame. FLTK asks for
// static gravity: a window placed at (x, y) has its inside there, and its
// frame around it.
int frameTop();
int frameEdge();
// A top-level window of this screen size placed as near (x, y) as it fits
// into the work area, frame included.
void keepInside(const Rect& room, int w, int h, int& x, int& y);
struct Frame {
  int left, right, top, bottom;
};
// The frame a window manager put around a mapped top-level window
// (_NET_FRAME_EXTENTS), in screen units; none without one.
Frame frameOf(const Fl_Window* win);

// --- look (look.cpp) ---

Fl_Color fromRgb(wslook::Rgb c);
// Palette entry DEFi of the core as an FLTK colour.
inline Fl_Color palette(int i) { return fromRgb(wslook::palette(i)); }
inline Fl_Color toFl(const wscore::Colour& c, Fl_Color fallback) {
  return c.valid ? fl_rgb_color(c.r, c.g, c.b) : fallback;
}

// The shared look's painting with FLTK, in screen units; faces and bevels in
// device pixels, so that shades are smooth and edges crisp at any scale.
// Texts are `text` (UTF-8) in the default font.
class Painter : public wslook::Painter {
public:
  explicit Painter(const std::string& text = std::string()) : text_(text) {}
  int px(long logical) const override;
  void face(int x, int y, int w, int h, wslook::Rgb c, long gradation) override;
  void bevel(int x, int y, int w, int h, bool raised, int depth) override;
  void fill(int x, int y, int w, int h, wslook::Rgb c) override;
  void text(int x, int y, int w, int h, long alignH, long alignV, wslook::Rgb fg) override;

private:
  const std::string& text_;
};

// --- fonts (fonts.cpp) ---

// Screen pixel size of the font table's first entry (the toolkit's default
// font): the table's height, scaled.
int defaultFontSize();
// The font table's face resolved through fontconfig to a font with Japanese
// glyphs. Resolved on first use only: it is the dialog's, and costs memory.
Fl_Font japaneseFont();

// --- icon (icon.cpp) ---

// Gives the window the XPM icon (colours "#rrggbb" or "None"); false if the
// XPM is not one it reads.
bool setWindowIcon(Fl_Window* win, const char* const* xpm);


// --- loop (loop.cpp) ---

// True once the start-up handlers have run and the event loop is on.
bool loopRunning();

}  // namespace wsfltk
