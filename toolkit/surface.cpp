// The canvas backends' shared rules (surface.h).
#include "toolkit/surface.h"

namespace wssurface {

void windowOrigin(const WSCbase* m, long& x, long& y) {
  x = m->number(WSNx);
  y = m->number(WSNy);
  for (const WSCbase* a = m->getParent(); a; a = a->getParent()) {
    const wspeer::Peer* p = wspeer::peerOf(a);
    // The window's own position is left out: a widget at x 5 in a menu area at x 10 gives 15,
    // wherever the window stands.
    if (!p || p->topLevel()) return;
    x += a->number(WSNx);
    y += a->number(WSNy);
  }
}

wspeer::Peer* windowOf(const WSCbase* parent) {
  for (const WSCbase* p = parent; p; p = p->getParent())
    if (wspeer::Peer* pp = wspeer::peerOf(p); pp && pp->topLevel()) return pp;
  return nullptr;
}

bool Hold::press(const WSCbase* m) {
  if (!m->acceptsInput() || !m->number(WSNemboss)) return false;
  // Counts holds: after two presses, one release leaves 1 and the button stays down.
  ++count_;
  return true;
}

}  // namespace wssurface
