// The page: its viewport, the device pixel ratio and the scale the game is
// drawn at. The whole game is fitted to the viewport (larger or smaller) and
// centred; its canvas has one backing pixel per device pixel, and every edge
// is rounded to one, so it stays sharp at any ratio.
//
// Browsers place an element on whole CSS pixels as well as device pixels
// (Chromium snaps an emulated ratio's layout to CSS pixels): the canvas is
// sharp only where its place and size are whole in both. So the fit is a
// whole number of steps, each making the canvas a whole number of CSS
// pixels across and down (for 240 x 460, a step is 1/20: 12 by 23 CSS
// pixels), and of as many steps as make it whole device pixels too at this
// ratio (one for a whole ratio, four at 1.25), unless that costs more than a
// tenth of the size; its corner goes on such a step of the page as well.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

double viewW = 0, viewH = 0;
double ratio = 1;
double fit = 1;     // CSS pixels per logical pixel
double factor = 1;  // device pixels per logical pixel
long quantum = 1;   // CSS pixels that are whole device pixels

// The fewest CSS pixels that make whole device pixels at this ratio (1.25
// gives 4); 1 where no small number does.
long wholeAt(double r) {
  for (long q = 1; q <= 16; ++q)
    if (std::fabs(r * q - std::round(r * q)) < 1e-6) return q;
  return 1;
}

}  // namespace

bool readViewport(long mainW, long mainH) {
  ws_viewport(&viewW, &viewH, &ratio);
  if (!(ratio > 0)) ratio = 1;
  quantum = wholeAt(ratio);
  double next = 1;
  if (mainW > 0 && mainH > 0 && viewW > 0 && viewH > 0) {
    const long steps = std::gcd(mainW, mainH);
    const double best = std::min(viewW / static_cast<double>(mainW), viewH / static_cast<double>(mainH));
    long n = std::max(1L, static_cast<long>(std::floor(best * static_cast<double>(steps) + 1e-9)));
    const long whole = n - n % quantum;
    if (whole > 0 && whole * 10 >= n * 9) n = whole;
    next = static_cast<double>(n) / static_cast<double>(steps);
  }
  const bool changed = next * ratio != factor;
  fit = next;
  factor = next * ratio;
  return changed;
}

double scale() { return factor; }
double cssScale() { return fit; }
double viewportWidth() { return viewW; }
double viewportHeight() { return viewH; }

int px(long logical) { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }
long logical(int device) { return std::lround(static_cast<double>(device) / factor); }

CssBox canvasBox(int deviceW, int deviceH) {
  const double w = deviceW / ratio, h = deviceH / ratio;
  const double q = static_cast<double>(quantum);
  const double x = std::max(0.0, std::floor((viewW - w) / 2 / q) * q);
  const double y = std::max(0.0, std::floor((viewH - h) / 2 / q) * q);
  return {x, y, w, h};
}

}  // namespace wsweb
