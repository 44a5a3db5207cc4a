// The FLTK half of every peer: its place among FLTK's widgets, geometry,
// visibility and lazy redraw.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {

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

}  // namespace

Peer::Peer(WSCbase* m) : wspeer::Peer(m) { Fl_Group::current(nullptr); }

void Peer::repaint() { widget()->redraw(); }

void Peer::attach() {
  Fl_Group::current(nullptr);
  if (!topLevel())
    if (Fl_Group* g = containerFor(model->getParent())) g->add(widget());
}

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

// Only when this widget has something pending: an update with nothing to show
// costs no drawing and no X request.
void Peer::showPending() {
  if (!loopRunning()) return;
  Fl_Widget* fw = widget();
  Fl_Window* win = fw->as_window() ? fw->as_window() : fw->window();
  if (!win || !win->shown() || !fw->visible_r() || !fw->damage()) return;
  Fl::flush();
}

void Peer::detach() {
  Fl_Widget* fw = widget();
  // Children's FLTK widgets belong to their own peers.
  if (Fl_Group* g = fw->as_group())
    while (g->children()) g->remove(g->child(0));
  if (Fl_Group* parent = fw->parent()) parent->remove(fw);
  if (Fl_Window* win = fw->as_window()) win->hide();
  Fl::delete_widget(fw);
}

void Peer::applyVisible() {
  Fl_Widget* fw = widget();
  if (model->number(WSNvis)) fw->show();
  else fw->hide();
}

}  // namespace wsfltk

namespace wspeer {

void settleScale() { wsfltk::settleScale(); }

}  // namespace wspeer
