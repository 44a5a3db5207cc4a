// How the game fits the page's viewport: the arithmetic alone, without the
// browser (desktop.cpp asks it for the viewport), so that the tests run it.
//
// The fit is the largest at which the canvas (the window's logical size
// times it, each side rounded to device pixels as every edge is) fits the
// viewport, centred on a device pixel: the browser then shows the canvas's
// pixels as they are. Where a canvas less than a CSS pixel smaller, or a
// corner less than one away, is whole in CSS pixels too, that one: a
// browser that lays out in CSS pixels (Chromium with an emulated ratio)
// then shows it exactly as well.
#pragma once

namespace wsweb {

struct Fit {
  double css;    // CSS pixels per logical pixel
  long quantum;  // the fewest whole CSS pixels that are whole device pixels
  bool whole;    // the canvas is whole in CSS pixels too
};

// The fit of a window of logical size w x h into a viewport of viewW x
// viewH CSS pixels at `ratio` device pixels per CSS pixel, larger or
// smaller than the window; 1 where nothing is known.
Fit fitToViewport(long w, long h, double viewW, double viewH, double ratio);
// Where something `size` CSS pixels long goes in `room`: centred on a
// device pixel, on a whole multiple of the fit's quantum where one is less
// than a CSS pixel away from that, never before 0.
double centred(double room, double size, const Fit& fit, double ratio);

}  // namespace wsweb
