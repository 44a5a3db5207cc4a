// How the game fits the page's viewport: the arithmetic alone, without the
// browser (desktop.cpp asks it for the viewport), so that the tests run it.
//
// Browsers place an element on whole CSS pixels as well as device pixels
// (Chromium snaps an emulated ratio's layout to CSS pixels): the canvas is
// sharp only where its place and size are whole in both. So the fit is a
// whole number of steps, each making the canvas a whole number of CSS
// pixels across and down (for 240 x 460, a step is 1/20: 12 by 23 CSS
// pixels), and of as many steps as make it whole device pixels too at the
// ratio (one for a whole ratio, four at 1.25), unless that costs more than a
// tenth of the size; its corner goes on such a step of the page as well.
#pragma once

namespace wsweb {

struct Fit {
  double css;    // CSS pixels per logical pixel
  long quantum;  // the fewest whole CSS pixels that are whole device pixels
};

// The largest fit of a window of logical size w x h into a viewport of
// viewW x viewH CSS pixels at `ratio` device pixels per CSS pixel, larger or
// smaller than the window, under the rule above; 1 where nothing is known.
Fit fitToViewport(long w, long h, double viewW, double viewH, double ratio);
// Where something `size` CSS pixels long goes in `room`: centred, on a
// multiple of quantum, never before 0.
double centred(double room, double size, long quantum);

}  // namespace wsweb
