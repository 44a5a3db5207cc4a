// The headless backend: draws nothing, counts what the model asks of it, and
// lets a test step time and input by hand.
#include <map>

#include "toolkit/WSDappDev.h"
#include "toolkit/WSbackend.h"
#include "toolkit/blink.h"
#include "toolkit/headless/WSHdriver.h"

namespace {

struct Counters {
  unsigned long updates = 0;
  unsigned long popups = 0;
  unsigned long changes = 0;
  unsigned long blinkRepaints = 0;
};

// Keyed by address only, and a look-up reads nothing through the pointer, so a count may be asked
// for a widget that is already gone.
std::map<const WSCbase*, Counters>& counters() {
  static std::map<const WSCbase*, Counters> c;
  return c;
}

}  // namespace

namespace wsbackend {

void created(WSCbase* w) { counters()[w] = Counters(); }
// A flag change also goes to wsblink, which keeps the list that blinkPhaseChanged walks.
void changed(WSCbase* w, WSPropertyId id) {
  ++counters()[w].changes;
  if (id == WSNblinkFlag) wsblink::watch(w);
}
void sensitivityChanged(WSCbase*) {}
void topLineChanged(WSCtextField*) {}
void update(WSCbase* w) { ++counters()[w].updates; }
void popup(WSCdialog* d) { ++counters()[d].popups; }
void blinkPhaseChanged() {
  for (WSCbase* w : wsblink::widgets()) ++counters()[w].blinkRepaints;
}
// The widget leaves the blink list whatever its flag says. Left there, the next phase change would
// count a repaint for a dead pointer and bring its erased entry back.
void destroyed(WSCbase* w) {
  wsblink::watch(w, true);
  counters().erase(w);
}

// Returns at once instead of looping: time passes only through wsh::tick.
int run(int, char**) {
  wscore::startApplication();
  return 0;
}

// Tests end with the test, not with the game's quit.
void quit(int) {}

}  // namespace wsbackend

namespace wsh {

// Walks a copy of the list from its back, so the iterators hold whatever a delete does to the
// core's own list. The timer is cleared last, which also drops anything the deletes leave on it.
void reset() {
  const std::vector<WSCbase*> all = wscore::widgets();
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
  WSGIappTimer()->clear();
}

void boot() { wscore::startApplication(); }

void tick(int n) {
  for (int i = 0; i < n; ++i) WSGIappTimer()->tick();
}

bool press(WSCbase* w) { return w && w->userActivate(); }

bool chooseIndex(WSCpulldownMenu* m, std::size_t index) { return m && m->userChoose(index); }

// With values 3, 7, 7 a call for 7 tries index 1 only: if the menu refuses it, the second 7 is not
// tried.
bool chooseValue(WSCpulldownMenu* m, long value) {
  if (!m) return false;
  const auto& items = m->getItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].value == value) return m->userChoose(i);
  return false;
}

bool resize(WSCdialog* d, long w, long h) { return d && d->userResize(w, h); }
bool close(WSCdialog* d) { return d && d->userClose(); }

// Uses find, since operator[] would add an entry for a widget that has none; such a widget, or
// null, reads as 0.
unsigned long updates(const WSCbase* w) {
  auto it = counters().find(w);
  return it == counters().end() ? 0 : it->second.updates;
}

unsigned long popups(const WSCbase* w) {
  auto it = counters().find(w);
  return it == counters().end() ? 0 : it->second.popups;
}

unsigned long changes(const WSCbase* w) {
  auto it = counters().find(w);
  return it == counters().end() ? 0 : it->second.changes;
}

unsigned long blinkRepaints(const WSCbase* w) {
  auto it = counters().find(w);
  return it == counters().end() ? 0 : it->second.blinkRepaints;
}

}  // namespace wsh
