// Blinking: every blinking widget alternates its background and its blink
// colour in phase, half a second each, on the application timer's grid. The
// timer advances the phase; backends only ask which half it is and repaint
// when told (wsbackend::blinkPhaseChanged), so no backend needs a timer of
// its own and nothing wakes the program between ticks.
#pragma once

#include <vector>

#include "toolkit/WSCbase.h"

namespace wsblink {

constexpr unsigned long kHalfPeriodTicks = 2;  // 500 ms in each colour

// A widget's blink flag changed, or it goes away (gone). True when it started
// or stopped blinking, i.e. when its look changes.
bool watch(WSCbase* w, bool gone = false);
// True in the half period that shows the blink colour.
bool alternate();
// Every widget blinking now, in the order they started.
const std::vector<WSCbase*>& widgets();
// Ticks have passed (the application timer's, after its procedures); true
// when the phase changed.
bool advance(unsigned long elapsed);

}  // namespace wsblink
