// The desktop arithmetic both real backends share: how far the desktop's
// scale is lowered to fit a window, and where a dialog goes beside the main
// window. Everything in device pixels.
#pragma once

namespace wsscreen {

struct Rect {
  long x, y, w, h;
};

// Device pixels per logical pixel for a window of logical size w x h: the
// scale the desktop asks for, lowered until the window and its frame (frameW
// across, frameH down) fit the room, never below 1.
double fitScale(double wanted, long w, long h, long roomW, long roomH, long frameW, long frameH);

// Where a window of outer size w x h goes beside the main window (outer
// rectangle main), `gap` away, inside room: right of it if it fits there,
// else left of it, else where it covers the least of it; level with its top
// where it can be. Returns the outer top left.
void besideWindow(const Rect& room, const Rect& main, long w, long h, long gap, long& x, long& y);

}  // namespace wsscreen
