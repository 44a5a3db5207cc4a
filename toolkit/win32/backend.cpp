// The Win32 half of every peer (its window, geometry, lazy repaint) and what every window does with its drawn
// widgets: paint them off screen, blit, hit them.
#include <algorithm>

#include "toolkit/surface.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {

// --- peers ---

void Peer::attach() { wssurface::join(this); }

void Peer::detach() {
  invalidate();
  wssurface::leave(this);
}

// Only when the backend asked for a repaint since the last: an update with
// nothing to show costs no painting, nor a round trip to the window system
// (under Wine, each asks its server; a tick updates every widget it touched).
// What the system itself invalidates is painted from the message loop.
void Peer::showPending() {
  Surface* s = surface();
  if (!s || !s->pending || !s->hwnd || !loopRunning() || !IsWindowVisible(s->hwnd)) return;
  UpdateWindow(s->hwnd);
  // Nothing is left to paint now, including what was asked for and then
  // painted over by the system's own repaint.
  s->pending = false;
}

void Peer::invalidate() {
  Surface* s = surface();
  if (!s || rect.right <= rect.left || rect.bottom <= rect.top) return;
  s->invalidateRect(&rect);
}

void Peer::applyGeometry() {
  const Scale scale = surface() ? surface()->scale() : mainScale();
  const RECT r = wssurface::windowRect<RECT>(model, [&scale](long v) { return scale.px(v); });
  if (EqualRect(&r, &rect)) return;
  // The old place must be painted over too.
  invalidate();
  rect = r;
  invalidate();
}

// --- surfaces ---

Scale Surface::scale() const { return mainScale(); }

void Surface::paint(HDC dc, const RECT& dirty) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (!canvas.reserve(dc, client.right, client.bottom)) return;
  RECT area;
  if (!IntersectRect(&area, &dirty, &client)) return;
  canvas.clipTo(area);
  canvas.scale = scale();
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

// A hidden window is painted whole when shown: asking costs a call to the
// window system each time (under Wine a round trip to its server), and the
// start-up sets every property of every widget before the first frame.
void Surface::invalidateRect(const RECT* r) {
  if (!hwnd || !IsWindowVisible(hwnd)) return;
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
        // One press at a time: a press whose release never came ends here.
        if (Peer* q = pressed_) {
          pressed_ = nullptr;
          q->release();
        }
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
    case kClockMessage:
      clockMessage();
      return true;
    default:
      (void)wp;
      return false;
  }
}

}  // namespace wswin32

namespace wspeer {

void settleScale() { wswin32::settleScale(); }

}  // namespace wspeer
