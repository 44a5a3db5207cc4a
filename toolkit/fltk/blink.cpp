// Blinking: one timer for every blinking widget, so they all change in phase;
// it runs only while something blinks.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include <algorithm>
#include <vector>

#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

constexpr double kHalfPeriod = 0.5;  // seconds in each colour

std::vector<WSCbase*> blinking;
unsigned long halfPeriods = 0;  // the phase comes from this count, never from the clock
bool armed = false;

void blinkTimeout(void*) {
  ++halfPeriods;
  for (WSCbase* w : blinking)
    if (Peer* p = peerOf(w)) p->widget()->redraw();
  // Re-armed here only, from its own expiry.
  Fl::repeat_timeout(kHalfPeriod, blinkTimeout);
}

}  // namespace

bool watchBlink(WSCbase* w, bool gone) {
  const bool on = !gone && w->number(WSNblinkFlag) != 0;
  auto it = std::find(blinking.begin(), blinking.end(), w);
  const bool was = it != blinking.end();
  if (on && !was) blinking.push_back(w);
  if (!on && was) blinking.erase(it);
  if (!blinking.empty() && !armed) {
    // A fresh start shows the normal colour first.
    halfPeriods = 0;
    armed = true;
    Fl::add_timeout(kHalfPeriod, blinkTimeout);
  } else if (blinking.empty() && armed) {
    armed = false;
    Fl::remove_timeout(blinkTimeout);
  }
  return on != was;
}

bool blinkAlternate() { return (halfPeriods & 1) != 0; }

}  // namespace wsfltk
