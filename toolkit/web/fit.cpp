// The viewport fit's arithmetic (fit.h).
#include "toolkit/web/fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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
  if (w <= 0 || h <= 0 || !(viewW > 0) || !(viewH > 0)) return {1.0, quantum};
  const long steps = std::gcd(w, h);
  const double best = std::min(viewW / static_cast<double>(w), viewH / static_cast<double>(h));
  long n = std::max(1L, static_cast<long>(std::floor(best * static_cast<double>(steps) + 1e-9)));
  const long whole = n - n % quantum;
  if (whole > 0 && whole * 10 >= n * 9) n = whole;
  return {static_cast<double>(n) / static_cast<double>(steps), quantum};
}

double centred(double room, double size, long quantum) {
  const double q = static_cast<double>(std::max(1L, quantum));
  return std::max(0.0, std::floor((room - size) / 2 / q) * q);
}

}  // namespace wsweb
