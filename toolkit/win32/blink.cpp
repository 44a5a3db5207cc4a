// Blinking, as the core will offer it (toolkit/blink.h): every blinking
// widget shows the same phase, which flips every other tick of the
// application timer, on the timer's grid. Kept here until the core has it.
#include <algorithm>

#include "toolkit/WSDappDev.h"
#include "toolkit/win32/win32_backend.h"

namespace wsblink {
namespace {

constexpr unsigned long kHalfPeriodTicks = 2;  // half a second in each colour

std::vector<WSCbase*> blinking;
unsigned long origin = 0;  // the tick at which the blinking started
bool shown = false;        // the phase painted last

bool phase() { return ((WSGIappTimer()->getTicks() - origin) / kHalfPeriodTicks) & 1; }

}  // namespace

bool watch(WSCbase* w, bool gone) {
  const bool on = !gone && w->number(WSNblinkFlag) != 0;
  auto it = std::find(blinking.begin(), blinking.end(), w);
  const bool was = it != blinking.end();
  // A fresh start shows the normal colour first.
  if (on && !was && blinking.empty()) {
    origin = WSGIappTimer()->getTicks();
    shown = false;
  }
  if (on && !was) blinking.push_back(w);
  if (!on && was) blinking.erase(it);
  return on != was;
}

bool alternate() { return !blinking.empty() && phase(); }

const std::vector<WSCbase*>& widgets() { return blinking; }

}  // namespace wsblink

namespace wswin32 {

void blinkTicks(unsigned long) {
  if (wsblink::widgets().empty()) return;
  const bool now = wsblink::alternate();
  if (now == wsblink::shown) return;
  wsblink::shown = now;
  blinkPhaseChanged();
}

void blinkPhaseChanged() {
  for (WSCbase* w : wsblink::widgets())
    if (Peer* p = peerOf(w)) p->invalidate();
}

}  // namespace wswin32
