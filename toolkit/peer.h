// The half of a backend's peer that is no call into its library: which
// property goes where, the hooks the core calls (WSbackend.h), all of them
// but run and quit, and the text peer's rule. A backend derives its peer
// from wspeer::Peer, defines the makers below, and links peer.cpp.
#pragma once

#include <string>

#include "toolkit/WSCbase.h"
#include "toolkit/look.h"

namespace wspeer {

// One model widget's mirror on the screen.
class Peer {
public:
  explicit Peer(WSCbase* m) : model(m) {}
  virtual ~Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // The widget is its own window on the screen.
  virtual bool topLevel() const { return false; }
  // Mirrors one property of the model: geometry to applyGeometry,
  // visibility to applyVisible, blinking to a repaint when it starts or
  // stops, the rest to applyOwn.
  void apply(WSPropertyId id);
  // Mirrors every property, right after creation: geometry first,
  // visibility last.
  void applyAll();
  // Asks for a repaint of the whole widget, shown at the next paint.
  virtual void repaint() = 0;
  virtual void sensitivityChanged() { repaint(); }
  virtual void topLineChanged() {}
  // Raise a dialog that is shown (popup).
  virtual void raise() {}
  // Top-level windows are shown once the event loop runs.
  virtual void showNow() {}
  // Joins the peer's parent on the screen; called once, after the model
  // holds the peer and before applyAll.
  virtual void attach() {}
  // Leaves it, before the peer is deleted (the model forgets the widget).
  virtual void detach() {}
  // Shows this widget's pending changes at once (update); nothing when none
  // are pending, so that an update costs no call to the library then.
  virtual void showPending() = 0;

  WSCbase* const model;

protected:
  // The property is not a generic one; repaint when it shows.
  virtual void applyOwn(WSPropertyId) { repaint(); }
  virtual void applyGeometry() = 0;
  virtual void applyVisible() = 0;
};

Peer* peerOf(const WSCbase* w);
bool isGeometry(WSPropertyId id);

// Shows every top-level window made visible while the start-up built them,
// whole; the loops call it once they run.
void showTopLevels();

// Defined by each backend: a peer per kind, its library's widget made.
Peer* makeMainWindow(WSCbase* w);
Peer* makeVbtn(WSCbase* w);
Peer* makeVlabel(WSCbase* w);
Peer* makeMenuArea(WSCbase* w);
Peer* makePulldown(WSCbase* w);
Peer* makeDialog(WSCbase* w);
Peer* makeTextField(WSCbase* w);
// The first widget made inside the main window settles the scale for good:
// every size from there on depends on it.
void settleScale();

// A button's or label's peer over a backend peer Base: the label as the
// backend shows it (Text, from convert), repainted only where a change
// shows (wslook::changeShows). Locking shows only on text; a locked cell
// keeps its look.
template <class Base, class Text, Text (*convert)(const std::string&)>
class TextPeer : public Base {
public:
  explicit TextPeer(WSCbase* m) : Base(m) {}
  const Text& text() const { return text_; }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNlabelString) text_ = convert(this->model->text(WSNlabelString));
    if (wslook::changeShows(this->model, !text_.empty(), id)) this->repaint();
  }
  void sensitivityChanged() override {
    if (!text_.empty()) this->repaint();
  }

private:
  Text text_;
};

}  // namespace wspeer
