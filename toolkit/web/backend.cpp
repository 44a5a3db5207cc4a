// The web half of every peer (its place on the canvas, lazy repaint) and
// what the canvas does with its drawn widgets: paint the parts asked for,
// hit them. The generic half and the core's hooks are the shared peer's
// (toolkit/peer.cpp).
#include <algorithm>

#include "toolkit/surface.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
// --- peers ---

void Peer::attach() { wssurface::join(this); }

void Peer::detach() {
  forgetPresses(this);
  invalidate();
  wssurface::leave(this);
}

void Peer::showPending() {
  if (Surface* s = surface()) s->flush();
}

void Peer::invalidate() {
  Surface* s = surface();
  if (s && !rect.empty()) s->invalidateRect(rect);
}

void Peer::applyGeometry() {
  const Rect r = wssurface::windowRect<Rect>(model, px);
  if (r == rect) return;
  // The old place must be painted over too.
  invalidate();
  rect = r;
  invalidate();
}

// --- the canvas ---

void Surface::invalidateRect(const Peer::Rect& r) {
  // Touching or overlapping parts are painted as one where that paints no
  // more than both: cells of a diagonal touch at corners only, and their
  // box is most of the board.
  const auto area = [](const Peer::Rect& a) {
    return static_cast<long>(a.right - a.left) * static_cast<long>(a.bottom - a.top);
  };
  Peer::Rect u = r;
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    const Peer::Rect both{std::min(u.left, it->left), std::min(u.top, it->top), std::max(u.right, it->right),
                          std::max(u.bottom, it->bottom)};
    if (it->left <= u.right && u.left <= it->right && it->top <= u.bottom && u.top <= it->bottom &&
        area(both) <= area(u) + area(*it)) {
      u = both;
      dirty_.erase(it);
      it = dirty_.begin();
    } else {
      ++it;
    }
  }
  dirty_.push_back(u);
}

void Surface::invalidateAll() {
  dirty_.clear();
  dirty_.push_back({0, 0, w_, h_});
}

void Surface::sized(int w, int h) {
  w_ = w;
  h_ = h;
  invalidateAll();
}

void Surface::flush() {
  if (!showing || !loopRunning() || dirty_.empty()) return;
  const std::vector<Peer::Rect> areas = std::move(dirty_);
  dirty_.clear();
  for (const Peer::Rect& a : areas) paint(a);
}

void Surface::paint(const Peer::Rect& dirty) {
  const Peer::Rect area{std::max(0, dirty.left), std::max(0, dirty.top), std::min(w_, dirty.right),
                        std::min(h_, dirty.bottom)};
  if (area.empty()) return;
  ws_canvas_clip(area.left, area.top, area.right - area.left, area.bottom - area.top);
  canvas_.fill(area.left, area.top, area.right - area.left, area.bottom - area.top,
               wslook::backgroundOf(windowModel));
  for (Peer* p : widgets)
    if (p->model->isShown() && p->rect.meets(area)) p->paint(canvas_);
  ws_canvas_unclip();
}

Peer* Surface::hit(int x, int y) const {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if ((*it)->model->isShown() && (*it)->rect.contains(x, y)) return *it;
  return nullptr;
}

}  // namespace wsweb

namespace wspeer {

// The page's viewport sets the scale, and sets it again whenever it
// changes: nothing settles it.
void settleScale() {}

}  // namespace wspeer
