// The page: its viewport, the device pixel ratio and the scale the game is
// drawn at. The whole game is fitted to the viewport (larger or smaller) and
// centred; its canvas has one backing pixel per device pixel, and every edge
// is rounded to one, so it stays sharp at any ratio.
#include <algorithm>
#include <cmath>

#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

double viewW = 0, viewH = 0;
double ratio = 1;
double fit = 1;     // CSS pixels per logical pixel
double factor = 1;  // device pixels per logical pixel

}  // namespace

bool readViewport(long mainW, long mainH) {
  ws_viewport(&viewW, &viewH, &ratio);
  if (!(ratio > 0)) ratio = 1;
  double f = 1;
  if (mainW > 0 && mainH > 0 && viewW > 0 && viewH > 0)
    f = std::min(viewW / static_cast<double>(mainW), viewH / static_cast<double>(mainH));
  // The device size is whole pixels; the fit is what makes it so, rounded
  // down so that the game never overflows the viewport.
  const double device = std::floor(f * ratio * static_cast<double>(mainW) + 1e-6);
  const double next = std::max(1.0, device) / static_cast<double>(mainW > 0 ? mainW : 1);
  const bool changed = next != factor;
  factor = next;
  fit = factor / ratio;
  return changed;
}

double scale() { return factor; }
double cssScale() { return fit; }
double pixelRatio() { return ratio; }
double viewportWidth() { return viewW; }
double viewportHeight() { return viewH; }

int px(long logical) { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }
long logical(int device) { return std::lround(static_cast<double>(device) / factor); }

CssBox canvasBox(int deviceW, int deviceH) {
  // Centred on a whole device pixel, or the browser would resample it.
  const double x = std::max(0.0, std::floor((viewW * ratio - deviceW) / 2)) / ratio;
  const double y = std::max(0.0, std::floor((viewH * ratio - deviceH) / 2)) / ratio;
  return {x, y, deviceW / ratio, deviceH / ratio};
}

}  // namespace wsweb
