// The backend hooks the core calls, the generic half of every peer
// (geometry, visibility, blinking, lazy repaint) and what every window does
// with its drawn widgets: paint them off screen, blit, hit them.
#include "toolkit/WSbackend.h"
#include "toolkit/WScheck.h"
#include "toolkit/win32/win32_backend.h"

#include <algorithm>

namespace wswin32 {

Peer* peerOf(const WSCbase* w) { return w ? static_cast<Peer*>(w->peer) : nullptr; }

namespace {

bool isGeometry(WSPropertyId id) { return id == WSNx || id == WSNy || id == WSNwidth || id == WSNheight; }

// Where the model widget's top left lies in its window, in logical pixels:
// its own place plus that of every ancestor up to the window.
void windowOrigin(const WSCbase* m, long& x, long& y) {
  x = m->number(WSNx);
  y = m->number(WSNy);
  for (const WSCbase* a = m->getParent(); a; a = a->getParent()) {
    const Peer* p = peerOf(a);
    if (!p || p->topLevel()) return;
    x += a->number(WSNx);
    y += a->number(WSNy);
  }
}

// The window a new widget is drawn into: its nearest top-level ancestor's.
Surface* surfaceFor(const WSCbase* parent) {
  for (const WSCbase* p = parent; p; p = p->getParent())
    if (Peer* pp = peerOf(p); pp && pp->topLevel()) return pp->surface();
  return nullptr;
}

}  // namespace

// --- peers ---

void Peer::applyAll() {
  applyGeometry();
  for (int i = 0; i < WSN_COUNT; ++i) {
    auto id = static_cast<WSPropertyId>(i);
    if (!isGeometry(id) && id != WSNvis) apply(id);
  }
  applyVisible();
}

void Peer::apply(WSPropertyId id) {
  if (isGeometry(id)) {
    applyGeometry();
  } else if (id == WSNvis) {
    applyVisible();
  } else if (id == WSNblinkFlag) {
    // Games clear the flag of widgets that never blinked: no repaint for that.
    if (wsblink::watch(model)) invalidate();
  } else {
    applyOwn(id);
  }
}

void Peer::applyOwn(WSPropertyId) { invalidate(); }

void Peer::invalidate() {
  Surface* s = surface();
  if (!s || rect.right <= rect.left || rect.bottom <= rect.top) return;
  s->invalidateRect(&rect);
}

// Both edges come from logical edges, so that widgets which touch in the
// model touch on the screen.
void Peer::applyGeometry() {
  long lx, ly;
  windowOrigin(model, lx, ly);
  const RECT r{px(lx), px(ly), px(lx + model->number(WSNwidth)), px(ly + model->number(WSNheight))};
  if (EqualRect(&r, &rect)) return;
  // The old place must be painted over too.
  invalidate();
  rect = r;
  invalidate();
}

// --- surfaces ---

void Surface::paint(HDC dc, const RECT& dirty) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (!canvas.reserve(dc, client.right, client.bottom)) return;
  RECT area;
  if (!IntersectRect(&area, &dirty, &client)) return;
  canvas.clipTo(area);
  canvas.fill(area.left, area.top, area.right - area.left, area.bottom - area.top, wslook::backgroundOf(windowModel));
  for (Peer* p : widgets) {
    RECT overlap;
    if (p->model->isShown() && IntersectRect(&overlap, &p->rect, &area)) p->paint(canvas);
  }
  paintOwn(canvas);
  GdiFlush();
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, canvas.dc(), area.left, area.top,
         SRCCOPY);
}

Peer* Surface::hit(int x, int y) const {
  const POINT pt{x, y};
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if ((*it)->model->isShown() && PtInRect(&(*it)->rect, pt)) return *it;
  return nullptr;
}

void Surface::sized() {
  RECT client;
  GetClientRect(hwnd, &client);
  if (HDC dc = GetDC(hwnd)) {
    canvas.reserve(dc, client.right, client.bottom);
    ReleaseDC(hwnd, dc);
  }
}

void Surface::invalidateRect(const RECT* r) {
  if (!hwnd) return;
  InvalidateRect(hwnd, r, FALSE);
  pending = true;
}

bool Surface::common(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  result = 0;
  switch (msg) {
    case WM_PAINT: {
      // Whatever was asked for is painted now.
      pending = false;
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(hwnd, &ps)) {
        paint(dc, ps.rcPaint);
        EndPaint(hwnd, &ps);
      }
      return true;
    }
    case WM_ERASEBKGND:
      // Every pixel comes from the canvas: nothing flickers.
      result = 1;
      return true;
    case WM_LBUTTONDOWN: {
      const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
      if (Peer* p = hit(x, y)) {
        pressed_ = p;
        SetCapture(hwnd);
        // The model decides whether anything runs; the press may open a
        // menu list, which runs a loop of its own before returning.
        p->press(x, y);
      }
      return true;
    }
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      if (Peer* p = pressed_) {
        pressed_ = nullptr;
        p->release();
      }
      return true;
    case WM_CAPTURECHANGED:
      if (Peer* p = pressed_) {
        pressed_ = nullptr;
        p->release();
      }
      return true;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      modalLoopEntered(hwnd);
      return true;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      modalLoopLeft(hwnd);
      return true;
    case WM_TIMER:
      modalTimer(hwnd);
      return true;
    default:
      (void)wp;
      return false;
  }
}

}  // namespace wswin32

namespace wsbackend {

using wswin32::Peer;
using wswin32::peerOf;

void created(WSCbase* w) {
  // Every device size from here on depends on it.
  if (w->getClass() != wscore::WidgetClass::mainWindow) wswin32::settleScale();
  Peer* p = nullptr;
  switch (w->getClass()) {
    case wscore::WidgetClass::mainWindow: p = wswin32::makeMainWindow(w); break;
    case wscore::WidgetClass::menuArea: p = wswin32::makeMenuArea(w); break;
    case wscore::WidgetClass::pulldownMenu: p = wswin32::makePulldown(w); break;
    case wscore::WidgetClass::dialog: p = wswin32::makeDialog(w); break;
    case wscore::WidgetClass::textField: p = wswin32::makeTextField(w); break;
    case wscore::WidgetClass::vbtn: p = wswin32::makeVbtn(w); break;
    case wscore::WidgetClass::vlabel: p = wswin32::makeVlabel(w); break;
  }
  WS_CHECK(p, "%s: no Win32 peer", w->getInstanceName().c_str());
  w->peer = p;
  if (!p->topLevel()) {
    wswin32::Surface* s = wswin32::surfaceFor(w->getParent());
    p->setSurface(s);
    if (s && p->drawn()) s->widgets.push_back(p);
  }
  p->applyAll();
}

void changed(WSCbase* w, WSPropertyId id) {
  if (Peer* p = peerOf(w)) p->apply(id);
}

void sensitivityChanged(WSCbase* w) {
  if (Peer* p = peerOf(w)) p->sensitivityChanged();
}

void topLineChanged(WSCtextField* w) {
  if (Peer* p = peerOf(w)) p->topLineChanged();
}

// Only when the backend asked for a repaint since the last: an update with
// nothing to show costs no painting, nor a round trip to the window system
// (under Wine, each asks its server; a tick updates every widget it touched).
// What the system itself invalidates is painted from the message loop.
void update(WSCbase* w) {
  Peer* p = peerOf(w);
  wswin32::Surface* s = p ? p->surface() : nullptr;
  if (!s || !s->pending || !s->hwnd || !wswin32::loopRunning() || !IsWindowVisible(s->hwnd)) return;
  UpdateWindow(s->hwnd);
  // Nothing is left to paint now, including what was asked for and then
  // painted over by the system's own repaint.
  s->pending = false;
}

void blinkPhaseChanged() {
  for (WSCbase* w : wsblink::widgets())
    if (Peer* p = peerOf(w)) p->invalidate();
}

void popup(WSCdialog* d) {
  if (Peer* p = peerOf(d)) p->raise();
}

void destroyed(WSCbase* w) {
  Peer* p = peerOf(w);
  if (!p) return;
  wsblink::watch(w, true);
  p->invalidate();
  if (wswin32::Surface* s = p->surface(); s && !p->topLevel()) {
    auto& d = s->widgets;
    d.erase(std::remove(d.begin(), d.end(), p), d.end());
  }
  w->peer = nullptr;
  delete p;
}

}  // namespace wsbackend
