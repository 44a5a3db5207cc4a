// The viewport fit's arithmetic (fit.h).
#include "toolkit/web/fit.h"

#include <algorithm>
#include <cmath>

namespace wsweb {
namespace {

// The fewest CSS pixels that make whole device pixels at this ratio (1.25
// gives 4); 1 where no small number does.
long wholeAt(double ratio) {
  for (long q = 1; q <= 16; ++q)
    if (std::fabs(ratio * q - std::round(ratio * q)) < 1e-6) return q;
  return 1;
}

}  // namespace

Fit fitToViewport(long w, long h, double viewW, double viewH, double ratio) {
  if (!(ratio > 0)) ratio = 1;
  const long quantum = wholeAt(ratio);
  if (w <= 0 || h <= 0 || !(viewW > 0) || !(viewH > 0)) return {1.0, quantum, false};
  const double W = static_cast<double>(w), H = static_cast<double>(h);
  const double best = std::min(viewW / W, viewH / H);
  // The largest in device pixels: each side rounded down into the viewport.
  const long maxW = static_cast<long>(std::floor(W * best * ratio + 1e-6));
  const long maxH = static_cast<long>(std::floor(H * best * ratio + 1e-6));
  const double largest = std::min(static_cast<double>(maxW) / W, static_cast<double>(maxH) / H);
  if (!(largest > 0)) return {best, quantum, false};
  // Whole CSS pixels: sides of whole quanta, where a quantum is whole device
  // pixels; widths from the largest down while the canvas loses less than a
  // CSS pixel, and for each the heights a scale rounding the width to it
  // gives.
  const double step = static_cast<double>(quantum) * ratio;
  if (std::fabs(step - std::round(step)) < 1e-6) {
    const long d = std::lround(step);
    for (long dw = maxW - maxW % d; dw >= d; dw -= d) {
      const double lo = H * (static_cast<double>(dw) - 0.5) / W, hi = H * (static_cast<double>(dw) + 0.5) / W;
      long dh = std::min(maxH, static_cast<long>(std::ceil(hi)) - 1);
      dh -= dh % d;
      const double factor = static_cast<double>(dh) / H;
      if ((largest - factor) * H >= ratio) break;
      if (dh > 0 && static_cast<double>(dh) >= lo && std::lround(W * factor) == dw) return {factor / ratio, quantum, true};
    }
  }
  return {largest / ratio, quantum, false};
}

double centred(double room, double size, const Fit& fit, double ratio) {
  if (!(ratio > 0)) ratio = 1;
  const double centre = std::max(0.0, (room - size) / 2);
  if (fit.whole) {
    const double q = static_cast<double>(std::max(1L, fit.quantum));
    const double onQuantum = std::floor(centre / q) * q;
    if (centre - onQuantum < 1) return onQuantum;
  }
  return std::floor(centre * ratio + 1e-6) / ratio;
}

}  // namespace wsweb
