// What the files of the web backend share: the peer that mirrors one model
// widget, the canvas the main window is drawn on, the page's panel and menu
// lists, the scale and the loop, and the page's side of it all (library.js),
// declared here as the functions the C++ side calls. The only place besides
// them that sees emscripten's headers.
#pragma once

#include <string>
#include <vector>

#include "toolkit/WSCbase.h"
#include "toolkit/blink.h"
#include "toolkit/look.h"
#include "toolkit/paint.h"
#include "toolkit/peer.h"

// --- the page's side (library.js) ---
// Texts go over as bytes and an encoding: 1 Shift-JIS (code page 932), else
// UTF-8; the browser's own decoder turns them into its strings.
extern "C" {
// Wires the page's events to the entries below; once, when the loop starts.
void ws_page_init();
// The viewport in CSS pixels and the device pixels per CSS pixel.
void ws_viewport(double* width, double* height, double* ratio);
// The canvas: its backing store in device pixels, its box on the page in
// CSS pixels.
void ws_canvas_place(int width, int height, double cssX, double cssY, double cssW, double cssH);
void ws_canvas_fill(int x, int y, int w, int h, int rgb);
// Clips what follows to the rectangle until ws_canvas_unclip; nested.
void ws_canvas_clip(int x, int y, int w, int h);
void ws_canvas_unclip();
// The font for what follows, as CSS gives it ("13px face, face, ...").
void ws_canvas_font(const char* css);
// The font's height above and below the baseline, in device pixels.
void ws_canvas_font_metrics(double* ascent, double* descent);
double ws_canvas_measure(const char* text, int len, int enc);
void ws_canvas_text(const char* text, int len, int enc, double x, double baseline, int rgb);
void ws_page_title(const char* text, int len, int enc);
// The application timer's one timeout, in milliseconds from now; the page
// calls ws_web_wake when it runs. Arming again replaces it.
void ws_timer_arm(double ms);
// The About panel: its client area in CSS pixels, shown or hidden, its
// title, button and text, the text's box inside it and its font.
void ws_panel_place(double x, double y, double w, double h);
void ws_panel_show(int on, int raise);
void ws_panel_title(const char* text, int len, int enc);
void ws_panel_button(const char* text, int len, int enc, double x, double y, double w, double h);
void ws_panel_text(const char* text, int len, int enc);
void ws_panel_text_box(double x, double y, double w, double h);
void ws_panel_text_font(const char* css, double lineHeight);
void ws_panel_text_top(long line);
// What the panel's frame (its border and title bar) adds to the client
// area across and down, in CSS pixels.
void ws_panel_frame(double* w, double* h);
// A menu list below the rectangle (device pixels of the canvas), its items
// separated by line feeds, in the font (CSS); the page reports a choice or
// a close.
void ws_menu_open(int id, int x, int y, int w, int h, const char* items, int len, int enc, const char* font);
void ws_menu_close();
// The game is up (its first frame painted, its clock running).
void ws_page_ready();
// The game has ended: the clock stops, nothing takes input, the page says so.
void ws_page_end();
}

namespace wsweb {

// The canvas of the main window: fills in device pixels, clipped to the
// part being repainted.
class Canvas {
public:
  void fill(int x, int y, int w, int h, wslook::Rgb c);
};

int toJs(wslook::Rgb c);

class Surface;

// One model widget's web side: the shared peer (toolkit/peer.h) over a
// rectangle of the main window's canvas or an element of the page. Most
// widgets are drawn on the canvas (they have a rectangle there); the dialog
// is a panel of the page, the text view an element in it.
class Peer : public wspeer::Peer {
public:
  explicit Peer(WSCbase* m) : wspeer::Peer(m) {}

  virtual Surface* surface() { return surface_; }
  void setSurface(Surface* s) { surface_ = s; }
  // A drawn widget: painted on its window's canvas and hit by its presses.
  virtual bool drawn() const { return true; }

  // Onto the canvas of the nearest top-level ancestor.
  void attach() override;
  void detach() override;
  void showPending() override;
  void repaint() override { invalidate(); }
  // The viewport or the pixel ratio changed: geometry again.
  virtual void rescale() { applyGeometry(); }

  // Drawn widgets: the rectangle is in device pixels of the canvas.
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect& o) const {
      return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool meets(const Rect& o) const {
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
  };
  Rect rect;
  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }
  virtual void paint(Canvas&) {}
  // A press at this widget; true where it holds it down until released.
  virtual bool press() { return false; }
  virtual void release() {}
  // Asks for a repaint of the rectangle.
  void invalidate();

protected:
  void applyGeometry() override;
  void applyVisible() override { invalidate(); }

  Surface* surface_ = nullptr;
};

inline Peer* peerOf(const WSCbase* w) { return static_cast<Peer*>(wspeer::peerOf(w)); }

// The main window's canvas and the drawn widgets on it, in creation order
// (later ones on top). Repaints wait in a list of rectangles until the
// entry that asked for them returns (or update asks now).
class Surface {
public:
  explicit Surface(WSCbase* m) : windowModel(m) {}
  virtual ~Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  WSCbase* const windowModel;
  std::vector<Peer*> widgets;

  void invalidateRect(const Peer::Rect& r);
  void invalidateAll();
  // Paints every rectangle asked for.
  void flush();
  // The topmost shown drawn widget at this point, or null.
  Peer* hit(int x, int y) const;
  // The canvas has this size in device pixels.
  void sized(int w, int h);
  bool showing = false;

private:
  void paint(const Peer::Rect& area);
  std::vector<Peer::Rect> dirty_;
  int w_ = 0, h_ = 0;
  Canvas canvas_;
};

Surface* mainSurface();

// --- the page (desktop.cpp): viewport, pixel ratio, scale ---

// Reads the viewport and the pixel ratio, and fits the main window's logical
// size into the viewport: true when the scale changed.
bool readViewport(long mainW, long mainH);
// Device pixels per logical pixel (the fit times the pixel ratio).
double scale();
// CSS pixels per logical pixel (the fit alone).
double cssScale();
double viewportWidth();
double viewportHeight();
// A logical length or position in device pixels. Edges are converted, not
// sizes: a widget spans px(x) to px(x + w), so neighbours still touch.
int px(long logical);
long logical(int device);
// The canvas's box on the page, in CSS pixels: centred, on device pixels.
struct CssBox {
  double x, y, w, h;
};
CssBox canvasBox(int deviceW, int deviceH);

// --- look (look.cpp) ---

// The shared look's painting (toolkit/paint.h) on the canvas, in device
// pixels; texts are `text` (an application string) in the labels' font.
class Painter : public wslook::Painter {
public:
  explicit Painter(Canvas& c, const std::string& text = std::string()) : canvas_(c), text_(text) {}
  int px(long logical) const override;
  void fill(int x, int y, int w, int h, wslook::Rgb c) override { canvas_.fill(x, y, w, h, c); }
  void text(int x, int y, int w, int h, long alignH, long alignV, wslook::Rgb fg) override;

private:
  Canvas& canvas_;
  const std::string& text_;
};

// --- fonts (fonts.cpp) ---

// The font table's first entry as CSS, at this size in pixels: its face
// with Japanese fallbacks that the page's browser may have.
std::string japaneseFont(double size);
// The labels' face, a sans as the Linux build draws them, at this size.
std::string labelFont(double size);

// --- text (encoding.cpp) ---

// How an application string goes to the page: 1 Shift-JIS where the
// default encoding says so and the text is not ASCII, else 0 (UTF-8).
int encodingOf(const std::string& text);
// The string as the page takes it: its bytes, with encodingOf.
std::string toDisplay(const std::string& text);

// --- what the page reports (dialog.cpp, menus.cpp) ---

// A menu list closed, on a choice (the item's index) or not (-1).
void menuClosed(int id, int index);
// The user resized the panel to this client size, in CSS pixels.
void panelResized(double w, double h);
void panelClosed();
void panelScrolled(long line);

// --- loop (loop.cpp) ---

bool loopRunning();
bool quitting();
// The peer goes away: no press holds it any more.
void forgetPresses(const Peer* p);

}  // namespace wsweb
