// What the backends that paint their widgets themselves, on one canvas per
// window (the Win32 and the web one), share beside the peer (peer.h): where
// a widget lies in its window, which window it is painted on, a push
// button's hold, and the peers whose painting is all the shared look's.
#pragma once

#include <algorithm>

#include "toolkit/WSCbase.h"
#include "toolkit/paint.h"
#include "toolkit/peer.h"

namespace wssurface {

// Where the model widget's top left lies in its window, in logical pixels:
// its own place plus that of every ancestor up to the window.
void windowOrigin(const WSCbase* m, long& x, long& y);
// The peer of the window a new widget is painted on: its nearest top-level
// ancestor's, or null.
wspeer::Peer* windowOf(const WSCbase* parent);

// A backend's peer P (its surface(), setSurface, drawn() and its surface's
// list of drawn widgets) joins the window of its nearest top-level ancestor,
// on that window's list where it is drawn.
template <class P>
void join(P* p) {
  if (p->topLevel()) return;
  auto* window = static_cast<P*>(windowOf(p->model->getParent()));
  auto* s = window ? window->surface() : nullptr;
  p->setSurface(s);
  if (s && p->drawn()) s->widgets.push_back(p);
}

// And leaves its window's list.
template <class P>
void leave(P* p) {
  if (auto* s = p->surface(); s && !p->topLevel()) {
    auto& d = s->widgets;
    d.erase(std::remove(d.begin(), d.end(), p), d.end());
  }
}

// Where the widget lies in its window, in device pixels (px of a logical
// length). Both edges come from logical edges, so that widgets which touch
// in the model touch on the screen.
template <class Rect, class Px>
Rect windowRect(const WSCbase* m, Px px) {
  long x, y;
  windowOrigin(m, x, y);
  return Rect{px(x), px(y), px(x + m->number(WSNwidth)), px(y + m->number(WSNheight))};
}

// A push button's press. It fires on the press, not the release (the cells
// touch, players click fast, and a press whose release lands on the
// neighbour still counts), and shows pressed while held where the button
// takes input and is embossed; each pointer (a finger) holds it by itself.
class Hold {
public:
  // A press: true where it holds the button down until its release.
  bool press(const WSCbase* m);
  void release() {
    if (count_ > 0) --count_;
  }
  bool down() const { return count_ > 0; }

private:
  int count_ = 0;
};

// Whether a change of this property shows on a pulldown's title in the
// menu bar: its text, its lock and its colour.
inline bool titleShows(WSPropertyId id) { return id == WSNlabelString || id == WSNdet || id == WSNforeColor; }

// The menu bar over a backend's drawn peer Base (its rect, width(),
// height() and paint(Canvas&)) and its Painter (made from a Canvas).
template <class Base, class Canvas, class Painter>
class MenuBarPeer : public Base {
public:
  explicit MenuBarPeer(WSCbase* m) : Base(m) {}
  void paint(Canvas& c) override {
    Painter p(c);
    wslook::drawMenuBar(p, this->model, this->rect.left, this->rect.top, this->width(), this->height());
  }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNbackColor) this->repaint();
  }
};

// A label over a backend's text peer (wspeer::TextPeer over its drawn peer),
// painted with its Painter (made from a Canvas and the text).
template <class TextBase, class Canvas, class Painter, long (*logical)(int)>
class LabelPeer : public TextBase {
public:
  explicit LabelPeer(WSCbase* m) : TextBase(m) {}
  void paint(Canvas& c) override {
    Painter p(c, this->text());
    wslook::drawLabel(p, this->model, !this->text().empty(), this->rect.left, this->rect.top, this->width(),
                      this->height(), logical);
  }
};

}  // namespace wssurface
