// The blink phase, counted in application ticks, never read from a clock.
#include "toolkit/blink.h"

#include <algorithm>

namespace wsblink {
namespace {

std::vector<WSCbase*>& blinking() {
  static std::vector<WSCbase*> b;
  return b;
}

// Ticks since blinking started, counted from -1: the tick that follows a
// start (or ends the tick that made it) is no whole tick of blinking, and the
// first change must come a whole half period after the start.
long counted = -1;

unsigned long halves() { return counted < 0 ? 0 : static_cast<unsigned long>(counted) / kHalfPeriodTicks; }

}  // namespace

bool watch(WSCbase* w, bool gone) {
  auto& list = blinking();
  const bool on = !gone && w->number(WSNblinkFlag) != 0;
  auto it = std::find(list.begin(), list.end(), w);
  const bool was = it != list.end();
  // A fresh start shows the normal colour first; a widget joining others
  // takes up their phase.
  if (on && !was) {
    if (list.empty()) counted = -1;
    list.push_back(w);
  }
  if (!on && was) list.erase(it);
  return on != was;
}

bool alternate() { return (halves() & 1) != 0; }

const std::vector<WSCbase*>& widgets() { return blinking(); }

bool advance(unsigned long elapsed) {
  if (blinking().empty() || elapsed == 0) return false;
  const bool before = alternate();
  counted += static_cast<long>(elapsed);
  return alternate() != before;
}

}  // namespace wsblink
