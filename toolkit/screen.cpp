// The desktop arithmetic (see screen.h).
#include "screen.h"

#include <algorithm>

namespace wsscreen {

double fitScale(double wanted, long w, long h, long roomW, long roomH, long frameW, long frameH) {
  // An empty size would divide by zero below.
  if (w <= 0 || h <= 0) return std::max(1.0, wanted);
  const double across = static_cast<double>(roomW - frameW) / static_cast<double>(w);
  const double down = static_cast<double>(roomH - frameH) / static_cast<double>(h);
  return std::max(1.0, std::min({wanted, across, down}));
}

namespace {

long overlap(const Rect& a, const Rect& b) {
  const long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// Clamping the size to the room first keeps hiX and hiY from falling below loX and loY.
void besideWindow(const Rect& room, const Rect& main, long w, long h, long gap, long& x, long& y) {
  w = std::min(w, room.w);
  h = std::min(h, room.h);
  const long loX = room.x, hiX = room.x + room.w - w, loY = room.y, hiY = room.y + room.h - h;
  y = std::max(loY, std::min(main.y, hiY));
  x = main.x + main.w + gap;
  if (x > hiX) x = main.x - gap - w;
  if (x >= loX) return;
  // Neither side fits, so the room's edges are tried; on a tie the earlier candidate stays. Room
  // 1000 x 700 at 0, 0, main 600 x 400 at 300, 100, a 350 x 200 window and gap 10: right gives
  // 910, left -60, and 650, 500 covers nothing.
  long least = -1;
  const long startY = y;
  for (long cx : {hiX, loX})
    for (long cy : {startY, loY, hiY})
      if (const long o = overlap({cx, cy, w, h}, main); least < 0 || o < least) {
        least = o;
        x = cx;
        y = cy;
      }
}

}  // namespace wsscreen
