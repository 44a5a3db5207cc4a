// The generic half of every real backend's peer and the core's hooks that
// pass a change on to it (peer.h).
#include "toolkit/peer.h"

#include "toolkit/WSbackend.h"
#include "toolkit/WScheck.h"
#include "toolkit/blink.h"

namespace wspeer {

// Null for a null widget or one whose peer is unset; the hooks below count on that and then do
// nothing.
Peer* peerOf(const WSCbase* w) { return w ? static_cast<Peer*>(w->peer) : nullptr; }

bool isGeometry(WSPropertyId id) { return id == WSNx || id == WSNy || id == WSNwidth || id == WSNheight; }

void Peer::applyAll() {
  // One call places the whole box, so the loop skips x, y, width and height; passing them through
  // apply would lay the widget out four more times.
  applyGeometry();
  for (int i = 0; i < WSN_COUNT; ++i) {
    auto id = static_cast<WSPropertyId>(i);
    if (!isGeometry(id) && id != WSNvis) apply(id);
  }
  // Last, so that a widget made visible already has its place, text and colours.
  applyVisible();
}

void Peer::apply(WSPropertyId id) {
  if (isGeometry(id)) {
    applyGeometry();
  } else if (id == WSNvis) {
    applyVisible();
  } else if (id == WSNblinkFlag) {
    // Games clear the flag of widgets that never blinked: no repaint for that.
    if (wsblink::watch(model)) repaint();
  } else {
    applyOwn(id);
  }
}

void showTopLevels() {
  for (WSCbase* w : wscore::widgets())
    if (Peer* p = peerOf(w); p && p->topLevel()) p->showNow();
}

}  // namespace wspeer

namespace wsbackend {

using wspeer::Peer;
using wspeer::peerOf;

void created(WSCbase* w) {
  // Runs for each widget that is not a main window, so settleScale must bear repeated calls.
  if (w->getClass() != wscore::WidgetClass::mainWindow) wspeer::settleScale();
  Peer* p = nullptr;
  switch (w->getClass()) {
    case wscore::WidgetClass::mainWindow: p = wspeer::makeMainWindow(w); break;
    case wscore::WidgetClass::menuArea: p = wspeer::makeMenuArea(w); break;
    case wscore::WidgetClass::pulldownMenu: p = wspeer::makePulldown(w); break;
    case wscore::WidgetClass::dialog: p = wspeer::makeDialog(w); break;
    case wscore::WidgetClass::textField: p = wspeer::makeTextField(w); break;
    case wscore::WidgetClass::vbtn: p = wspeer::makeVbtn(w); break;
    case wscore::WidgetClass::vlabel: p = wspeer::makeVlabel(w); break;
  }
  WS_CHECK(p, "%s: no peer", w->getInstanceName().c_str());
  // The model holds the peer before attach and applyAll, because code they reach may look it up
  // through peerOf.
  w->peer = p;
  // Joining comes before the first properties: the web peer, for one, can mark its area for
  // painting only once attach has given it a surface.
  p->attach();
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

void popup(WSCdialog* d) {
  if (Peer* p = peerOf(d)) p->raise();
}

void update(WSCbase* w) {
  if (Peer* p = peerOf(w)) p->showPending();
}

void destroyed(WSCbase* w) {
  Peer* p = peerOf(w);
  if (!p) return;
  wsblink::watch(w, true);
  // Detach needs the live peer, as it may take it off its window's list of drawn widgets. The
  // model's pointer is cleared before the delete, so no later hook reaches freed memory.
  p->detach();
  w->peer = nullptr;
  delete p;
}

void blinkPhaseChanged() {
  for (WSCbase* w : wsblink::widgets())
    if (Peer* p = peerOf(w)) p->repaint();
}

}  // namespace wsbackend
