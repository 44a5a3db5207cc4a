// What the files of the FLTK backend share: the peer that mirrors one model
// widget, the look helpers, fonts, text conversion and the loop.
#pragma once

#include <FL/Enumerations.H>

#include <string>

#include "toolkit/WSCbase.h"
#include "toolkit/blink.h"
#include "toolkit/fltk/encoding.h"

class Fl_Widget;
class Fl_Group;
class Fl_Text_Display;
class Fl_Window;

namespace wsfltk {

// One model widget's FLTK side. The generic properties (geometry, visibility,
// blinking) are handled here; each kind adds its own in applyOwn.
class Peer {
public:
  explicit Peer(WSCbase* m) : model(m) {}
  virtual ~Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  virtual Fl_Widget* widget() = 0;
  // Where children are added; null for widgets that hold none.
  virtual Fl_Group* container() { return nullptr; }
  // The widget is its own window on the screen.
  virtual bool topLevel() const { return false; }

  // Mirrors one property of the model.
  void apply(WSPropertyId id);
  // Mirrors every property, right after creation.
  void applyAll();
  virtual void sensitivityChanged();
  virtual void topLineChanged() {}
  virtual void raise() {}
  // Top-level windows are mapped once the event loop runs.
  virtual void showNow() {}

  WSCbase* const model;

protected:
  // The property is not a generic one; redraw when it shows.
  virtual void applyOwn(WSPropertyId id);
  // The model's geometry changed.
  virtual void applyGeometry();
  virtual void applyVisible();
};

Peer* peerOf(const WSCbase* w);

// Per kind, in widgets.cpp, menus.cpp and dialog.cpp.
Peer* makeMainWindow(WSCbase* w);
Peer* makeVbtn(WSCbase* w);
Peer* makeVlabel(WSCbase* w);
Peer* makeMenuArea(WSCbase* w);
Peer* makePulldown(WSCbase* w);
Peer* makeDialog(WSCbase* w);
Peer* makeTextField(WSCbase* w);

// --- the desktop (desktop.cpp): display, scale, room, frames ---

// Opens the display and reads its scale; false, with one line said, if there
// is none. On FLTK 1.4 that is a Wayland compositor where WAYLAND_DISPLAY
// names one that answers (and FLTK_BACKEND is not x11), else X11.
bool openDisplay();
// Whether the program places its top-level windows (X11); on Wayland the
// compositor does.
bool placesWindows();
// The class top-level windows get: the application's instance name on X11,
// the desktop entry's name (the same in lower case) as Wayland's app_id.
std::string windowClass();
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

// Gives a top-level window its class (windowClass()), which window managers
// and window lists group by and find the icon with.
void setWindowClass(Fl_Window* win);

// --- look (look.cpp) ---

// Palette entry DEFi of the core as an FLTK colour.
Fl_Color palette(int i);
inline Fl_Color faceColour() { return palette(0); }
inline Fl_Color textColour() { return palette(1); }
inline Fl_Color shadowColour() { return palette(3); }
inline Fl_Color highlightColour() { return palette(4); }
inline Fl_Color blinkColour() { return palette(11); }
inline Fl_Color inactiveTextColour() { return palette(12); }
Fl_Color toFl(const wscore::Colour& c, Fl_Color fallback);
// t = 0 gives a, t = 1 gives b.
Fl_Color mix(Fl_Color a, Fl_Color b, double t);

// The colour under a widget without a background of its own.
Fl_Color backgroundOf(const WSCbase* w);
// The fore colour, inherited from the nearest ancestor that sets one.
Fl_Color foregroundOf(const WSCbase* w);
// The background as it shows now: blinking alternates it with the blink colour.
Fl_Color currentBack(const WSCbase* w, Fl_Color normal);
// Takes input as far as the look goes: sensitive and det 1.
bool looksActive(const WSCbase* w);

// Fills a face: gradation 0 flat, 1 a soft vertical shade, 5 a glossy split.
void drawFace(int x, int y, int w, int h, Fl_Color c, long gradation);
// A bevel of the given logical depth, drawn scaled: raised (light top left) or sunken.
void drawBevel(int x, int y, int w, int h, bool raised, int depth);
// The logical bevel depth for a widget of this screen size.
int bevelDepth(int w, int h);
// Multi-line text inside the box, aligned with the model's codes, clipped.
void drawText(const std::string& utf8, int x, int y, int w, int h, long alignH, long alignV,
              Fl_Color fg);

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
