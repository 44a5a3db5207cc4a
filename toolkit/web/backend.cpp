// The backend hooks the core calls, the generic half of every peer
// (geometry, visibility, blinking, lazy repaint) and what the canvas does
// with its drawn widgets: paint the parts asked for, hit them.
#include <algorithm>

#include "toolkit/WSbackend.h"
#include "toolkit/WScheck.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {

Peer* peerOf(const WSCbase* w) { return w ? static_cast<Peer*>(w->peer) : nullptr; }

namespace {

bool isGeometry(WSPropertyId id) { return id == WSNx || id == WSNy || id == WSNwidth || id == WSNheight; }

// Where the model widget's top left lies in its window, in logical pixels.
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
    if (wsblink::watch(model)) invalidate();
  } else {
    applyOwn(id);
  }
}

void Peer::applyOwn(WSPropertyId) { invalidate(); }

void Peer::invalidate() {
  Surface* s = surface();
  if (s && !rect.empty()) s->invalidateRect(rect);
}

void Peer::applyGeometry() {
  long lx, ly;
  windowOrigin(model, lx, ly);
  const Rect r{px(lx), px(ly), px(lx + model->number(WSNwidth)), px(ly + model->number(WSNheight))};
  if (r == rect) return;
  invalidate();
  rect = r;
  invalidate();
}

// --- the canvas ---

void Surface::invalidateRect(const Peer::Rect& r) {
  // Touching or overlapping parts are painted as one.
  Peer::Rect u = r;
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    if (it->left <= u.right && u.left <= it->right && it->top <= u.bottom && u.top <= it->bottom) {
      u = {std::min(u.left, it->left), std::min(u.top, it->top), std::max(u.right, it->right),
           std::max(u.bottom, it->bottom)};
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
  if (!showing || !loopRunning()) return;
  // Painting asks for nothing more; a copy keeps it safe if it did.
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

namespace wsbackend {

using wsweb::Peer;
using wsweb::peerOf;

void created(WSCbase* w) {
  Peer* p = nullptr;
  switch (w->getClass()) {
    case wscore::WidgetClass::mainWindow: p = wsweb::makeMainWindow(w); break;
    case wscore::WidgetClass::menuArea: p = wsweb::makeMenuArea(w); break;
    case wscore::WidgetClass::pulldownMenu: p = wsweb::makePulldown(w); break;
    case wscore::WidgetClass::dialog: p = wsweb::makeDialog(w); break;
    case wscore::WidgetClass::textField: p = wsweb::makeTextField(w); break;
    case wscore::WidgetClass::vbtn: p = wsweb::makeVbtn(w); break;
    case wscore::WidgetClass::vlabel: p = wsweb::makeVlabel(w); break;
  }
  WS_CHECK(p, "%s: no web peer", w->getInstanceName().c_str());
  w->peer = p;
  if (!p->topLevel()) {
    wsweb::Surface* s = wsweb::surfaceFor(w->getParent());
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

void update(WSCbase* w) {
  Peer* p = peerOf(w);
  if (wsweb::Surface* s = p ? p->surface() : nullptr) s->flush();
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
  wsweb::forgetPresses(p);
  p->invalidate();
  if (wsweb::Surface* s = p->surface(); s && !p->topLevel()) {
    auto& d = s->widgets;
    d.erase(std::remove(d.begin(), d.end(), p), d.end());
  }
  w->peer = nullptr;
  delete p;
}

}  // namespace wsbackend
