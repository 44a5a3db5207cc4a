// The page: its viewport, the device pixel ratio and the scale the game is
// drawn at. The whole game is fitted to the viewport (larger or smaller) and
// centred (fit.h); its canvas has one backing pixel per device pixel, and
// every edge is rounded to one, so it stays sharp at any ratio.
#include <cmath>

#include "toolkit/web/fit.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

double viewW = 0, viewH = 0;
double ratio = 1;
Fit fit{1.0, 1, true};
double factor = 1;  // device pixels per logical pixel

}  // namespace

bool readViewport(long mainW, long mainH) {
  ws_viewport(&viewW, &viewH, &ratio);
  if (!(ratio > 0)) ratio = 1;
  fit = fitToViewport(mainW, mainH, viewW, viewH, ratio);
  const bool changed = fit.css * ratio != factor;
  factor = fit.css * ratio;
  return changed;
}

double scale() { return factor; }
double cssScale() { return fit.css; }
double viewportWidth() { return viewW; }
double viewportHeight() { return viewH; }

int px(long logical) { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }
long logical(int device) { return std::lround(static_cast<double>(device) / factor); }

CssBox canvasBox(int deviceW, int deviceH) {
  const double w = deviceW / ratio, h = deviceH / ratio;
  return {centred(viewW, w, fit, ratio), centred(viewH, h, fit, ratio), w, h};
}

}  // namespace wsweb
