// The backend hooks the core calls, and the generic half of every peer:
// geometry, visibility, blinking and lazy redraw.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "toolkit/WSbackend.h"
#include "toolkit/WScheck.h"
#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {

Peer* peerOf(const WSCbase* w) { return w ? static_cast<Peer*>(w->peer) : nullptr; }

namespace {

// The group a child of this model widget goes into: the nearest ancestor
// that holds children.
Fl_Group* containerFor(const WSCbase* parent) {
  for (const WSCbase* p = parent; p; p = p->getParent())
    if (Peer* pp = peerOf(p))
      if (Fl_Group* g = pp->container()) return g;
  return nullptr;
}

// Where the model widget's top left lies in its window, in logical pixels:
// its own place plus that of the group FLTK holds it in.
void windowOrigin(const WSCbase* m, long& x, long& y) {
  x = m->number(WSNx);
  y = m->number(WSNy);
  Peer* p = peerOf(m);
  Fl_Widget* pw = p ? p->widget()->parent() : nullptr;
  if (!pw || pw->as_window()) return;
  for (const WSCbase* a = m->getParent(); a; a = a->getParent())
    if (Peer* ap = peerOf(a); ap && ap->widget() == pw) {
      long ax, ay;
      windowOrigin(a, ax, ay);
      x += ax;
      y += ay;
      return;
    }
}

bool isGeometry(WSPropertyId id) { return id == WSNx || id == WSNy || id == WSNwidth || id == WSNheight; }

}  // namespace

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
    if (wsblink::watch(model)) widget()->redraw();
  } else {
    applyOwn(id);
  }
}

void Peer::applyOwn(WSPropertyId) { widget()->redraw(); }

void Peer::sensitivityChanged() { widget()->redraw(); }

// Children: the model's geometry is relative to the parent widget; FLTK's is
// relative to the window, in screen pixels. Both edges come from logical
// edges, so that widgets which touch in the model touch on the screen.
void Peer::applyGeometry() {
  Fl_Widget* fw = widget();
  long lx, ly;
  windowOrigin(model, lx, ly);
  const int x = px(lx), y = px(ly);
  const int w = px(lx + model->number(WSNwidth)) - x;
  const int h = px(ly + model->number(WSNheight)) - y;
  if (x == fw->x() && y == fw->y() && w == fw->w() && h == fw->h()) return;
  // The old place must be painted over too.
  Fl_Window* win = fw->window();
  fw->resize(x, y, w, h);
  if (win && win->shown()) win->redraw();
}

void Peer::applyVisible() {
  Fl_Widget* fw = widget();
  if (model->number(WSNvis)) fw->show();
  else fw->hide();
}

}  // namespace wsfltk

namespace wsbackend {

using wsfltk::Peer;
using wsfltk::peerOf;

void created(WSCbase* w) {
  // Every screen size from here on depends on it.
  if (w->getClass() != wscore::WidgetClass::mainWindow) wsfltk::settleScale();
  // FLTK adds new widgets to the "current" group; ours are placed by hand.
  Fl_Group::current(nullptr);
  Peer* p = nullptr;
  switch (w->getClass()) {
    case wscore::WidgetClass::mainWindow: p = wsfltk::makeMainWindow(w); break;
    case wscore::WidgetClass::menuArea: p = wsfltk::makeMenuArea(w); break;
    case wscore::WidgetClass::pulldownMenu: p = wsfltk::makePulldown(w); break;
    case wscore::WidgetClass::dialog: p = wsfltk::makeDialog(w); break;
    case wscore::WidgetClass::textField: p = wsfltk::makeTextField(w); break;
    case wscore::WidgetClass::vbtn: p = wsfltk::makeVbtn(w); break;
    case wscore::WidgetClass::vlabel: p = wsfltk::makeVlabel(w); break;
  }
  Fl_Group::current(nullptr);
  WS_CHECK(p, "%s: no FLTK peer", w->getInstanceName().c_str());
  w->peer = p;
  if (!p->topLevel())
    if (Fl_Group* g = wsfltk::containerFor(w->getParent())) g->add(p->widget());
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

// Only when this widget has something pending: an update with nothing to show
// costs no drawing and no X request.
void update(WSCbase* w) {
  Peer* p = peerOf(w);
  if (!p || !wsfltk::loopRunning()) return;
  Fl_Widget* fw = p->widget();
  Fl_Window* win = fw->as_window() ? fw->as_window() : fw->window();
  if (!win || !win->shown() || !fw->visible_r() || !fw->damage()) return;
  Fl::flush();
}

void popup(WSCdialog* d) {
  if (Peer* p = peerOf(d)) p->raise();
}

void blinkPhaseChanged() {
  for (WSCbase* w : wsblink::widgets())
    if (Peer* p = peerOf(w)) p->widget()->redraw();
}

void destroyed(WSCbase* w) {
  Peer* p = peerOf(w);
  if (!p) return;
  wsblink::watch(w, true);
  Fl_Widget* fw = p->widget();
  // Children's FLTK widgets belong to their own peers.
  if (Fl_Group* g = fw->as_group())
    while (g->children()) g->remove(g->child(0));
  if (Fl_Group* parent = fw->parent()) parent->remove(fw);
  if (Fl_Window* win = fw->as_window()) win->hide();
  w->peer = nullptr;
  Fl::delete_widget(fw);
  delete p;
}

}  // namespace wsbackend
