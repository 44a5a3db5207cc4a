// What the files of the Win32 backend share: the peer that mirrors one model
// widget, the window it draws into, the canvas, fonts, text conversion, the
// desktop's scale and the loop. The only place besides them that sees
// windows.h.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// The W functions throughout.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/WSCbase.h"
#include "toolkit/blink.h"
#include "toolkit/look.h"
#include "toolkit/paint.h"
#include "toolkit/peer.h"

namespace wswin32 {

// One window's scale: device pixels per logical pixel. Edges are converted,
// not sizes: a widget spans px(x) to px(x + w), so neighbours still touch.
struct Scale {
  double factor = 1.0;
  int px(long logical) const;
  long logical(int device) const;
};

// The off-screen image a window is drawn into and blitted from: a top-down
// 32-bit DIB. Faces and bevels are written into its pixels; GDI draws only
// the texts, with fonts made once. No GDI object is made while painting.
class Canvas {
public:
  Canvas() = default;
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Keeps the image at least this big; false if it cannot be made.
  bool reserve(HDC like, int w, int h);
  HDC dc() const { return dc_; }
  int width() const { return w_; }
  int height() const { return h_; }

  // Painting is clipped to this rectangle (the part being repainted).
  void clipTo(const RECT& r);
  void fill(int x, int y, int w, int h, wslook::Rgb c);
  void hline(int x, int y, int w, wslook::Rgb c) { fill(x, y, w, 1, c); }
  void vline(int x, int y, int h, wslook::Rgb c) { fill(x, y, 1, h, c); }
  // The scale of what is painted now (its window's).
  Scale scale;

private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int w_ = 0, h_ = 0;
  RECT clip_{};
};

class Surface;

// One model widget's Win32 side: the shared peer (toolkit/peer.h) over a
// rectangle of its window's canvas or a window of its own. Most widgets are
// drawn by their window into its canvas (they have a rectangle there); the
// main window and the dialog are windows of their own, the text view a
// child window.
class Peer : public wspeer::Peer {
public:
  explicit Peer(WSCbase* m) : wspeer::Peer(m) {}

  // The window this widget is drawn into, or that it is.
  virtual Surface* surface() { return surface_; }
  void setSurface(Surface* s) { surface_ = s; }
  // A drawn widget: painted by its window's canvas and hit by its clicks.
  virtual bool drawn() const { return true; }

  // Into the window of the nearest top-level ancestor.
  void attach() override;
  void detach() override;
  void showPending() override;
  void repaint() override { invalidate(); }
  // The scale changed: geometry and fonts again.
  virtual void rescale() { applyGeometry(); }

  // Drawn widgets. The rectangle is in device pixels in the window's client
  // area; press gets the point there.
  RECT rect{};
  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }
  virtual void paint(Canvas&) {}
  virtual void press(int, int) {}
  virtual void release() {}
  // Asks for a repaint of the rectangle.
  void invalidate();

protected:
  void applyGeometry() override;
  void applyVisible() override { invalidate(); }

  Surface* surface_ = nullptr;
};

inline Peer* peerOf(const WSCbase* w) { return static_cast<Peer*>(wspeer::peerOf(w)); }

// A top-level window and the drawn widgets in it, in creation order (later
// ones on top).
class Surface {
public:
  explicit Surface(WSCbase* m) : windowModel(m) {}
  virtual ~Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  HWND hwnd = nullptr;
  WSCbase* const windowModel;
  std::vector<Peer*> widgets;
  Canvas canvas;

  // The window's scale: the main window's (px), unless it is elsewhere.
  virtual Scale scale() const;
  // Paints what lies in dirty into the canvas and copies it to dc.
  void paint(HDC dc, const RECT& dirty);
  // Paints the window's own parts after its widgets (the dialog's button).
  virtual void paintOwn(Canvas&) {}
  // The topmost shown drawn widget at this point, or null.
  Peer* hit(int x, int y) const;
  // Handles the messages every surface shares (painting, clicks, the clock
  // during modal loops); false for the rest.
  bool common(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // The client size changed: the canvas follows.
  void sized();
  // Asks for a repaint of r, or of the whole client area. Every repaint the
  // backend asks for goes through here (or sets pending), so that an update
  // while nothing is pending costs no call to the window system.
  void invalidateRect(const RECT* r);
  bool pending = false;

protected:
  Peer* pressed_ = nullptr;
};

// The main window's surface (its owner for the dialog), once made.
Surface* mainSurface();

// --- the desktop (desktop.cpp): dpi, scale, work area, frames ---

// The dpi the desktop draws this window at (per monitor where the process is
// per-monitor aware), else the system's; 96 where nothing says.
unsigned dpiOf(HWND hwnd);
// Sets the scale the desktop asks for from a dpi: device pixels per logical
// pixel, 1 at 96 dpi, never below 1.
void readScale(unsigned dpi);
// Lowers the asked-for scale, never below 1, until a client area of this
// logical size and its frame fit the room. Until settleScale.
void fitScale(long w, long h, const RECT& room, int frameW, int frameH);
void settleScale();
bool scaleSettled();
// The main window's scale, and px and logical in it.
Scale mainScale();
int px(long logical);
long logical(int device);
// The scale of another window at this dpi while the main window is at
// mainDpi: the main window's in the ratio of the two, never below 1. At the
// main window's dpi it is the main window's, lowered to fit or not.
Scale scaleAt(unsigned dpi, unsigned mainDpi);
// The size of a big or small icon the system shows for a window at this dpi.
int iconSize(bool small, unsigned dpi);
// The work area of the monitor nearest to the point or window, else the
// whole screen.
RECT workAreaAt(POINT p);
RECT workAreaOf(HWND hwnd);
// The outer rectangle of a window whose client area is r.
RECT outerRect(const RECT& client, DWORD style, DWORD exStyle, unsigned dpi);
// Where the frame the system draws differs from what outerRect said (its
// metrics at another dpi than the window's), grows or shrinks the window so
// that its client area is w x h after all.
void correctClientSize(HWND hwnd, int w, int h);
// A window of this outer size placed as near (x, y) as it fits into room.
void keepInside(const RECT& room, int w, int h, int& x, int& y);

// --- look (look.cpp) ---

COLORREF toRef(wslook::Rgb c);
// The shared look's painting (toolkit/paint.h) into a canvas, in device
// pixels; texts are `text` in the default font.
class Painter : public wslook::Painter {
public:
  explicit Painter(Canvas& c, const std::wstring& text = std::wstring()) : canvas_(c), text_(text) {}
  int px(long logical) const override;
  void fill(int x, int y, int w, int h, wslook::Rgb c) override { canvas_.fill(x, y, w, h, c); }
  void text(int x, int y, int w, int h, long alignH, long alignV, wslook::Rgb fg) override;

private:
  Canvas& canvas_;
  const std::wstring& text_;
};

// --- fonts (fonts.cpp) ---

// The About texts: the font table's first entry (the toolkit's default
// font) at a window's scale, its LOGFONT as given, the face replaced by a
// Japanese font that exists where the table's is missing. Made once per
// scale, on first use (finding the face costs a search of the system's).
HFONT textFont(const Scale& s);
// The widgets' texts: the system's message face (Segoe UI on Windows 10 and
// 11) at the font table's height as an em, as the Linux build draws them;
// smoothed as the system smooths text. Made once per scale.
HFONT widgetFont(const Scale& s);
// The scales changed: the next fonts are made anew.
void dropFonts();
// The face textFont() uses (after the fallback), for messages and tests.
const std::wstring& fontFace();

// --- text (encoding.cpp) ---

// An application string in UTF-16: Shift-JIS converted when the default
// encoding says so, ASCII unchanged, anything else read as UTF-8.
std::wstring toDisplay(const std::string& text);
std::wstring fromUtf8(const std::string& text);

// --- icon (icon.cpp) ---

// The application's icon at this size: the exe's icon resource (made from
// WSDappDev's XPM, in every size Windows asks for), else the XPM itself;
// made once a size, null without either.
HICON appIcon(int size);

// --- loop (loop.cpp) ---

HINSTANCE instance();
// Registers a window class of ours once, with the arrow (the only cursor the
// toolkit knows) and, where asked, the application's icon; false if the
// system refuses.
bool registerClass(const wchar_t* name, WNDPROC proc, bool withIcon);
// Ends the program with status 1 and a message box saying what failed:
// the game cannot go on without it.
[[noreturn]] void fatal(const wchar_t* what);
// True once the start-up handlers have run and the event loop is on.
bool loopRunning();
bool quitting();
// The show state the process was started with (for the main window's first show).
int showState();
// The message the loop's watch sends the main window when a deadline has
// passed unserved (a modal loop of the system runs): serve the clock.
constexpr UINT kClockMessage = WM_APP + 0x51;
void clockMessage();

}  // namespace wswin32
