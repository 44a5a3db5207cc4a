// Painting the shared look with filled rectangles (paint.h).
#include "toolkit/paint.h"

namespace wslook {

void Painter::face(int x, int y, int w, int h, Rgb c, long gradation) {
  paintFace(*this, x, y, w, h, c, gradation, px(4));
}

void Painter::bevel(int x, int y, int w, int h, bool raised, int depth) {
  paintBevel(*this, x, y, w, h, raised, px(depth), px(1));
}

void paintFace(Painter& p, int x, int y, int w, int h, Rgb c, long gradation, int minShaded) {
  if (w <= 0 || h <= 0) return;
  if (faceIsFlat(gradation, h, minShaded)) {
    p.fill(x, y, w, h, c);
    return;
  }
  // Passing the full h as the row count spreads the gradation over the whole face, whatever its
  // height.
  for (int i = 0; i < h; ++i) p.fill(x, y + i, w, 1, faceRow(c, gradation, i, h));
}

void paintBevel(Painter& p, int x, int y, int w, int h, bool raised, int rings, int outerRings) {
  const Ring outer = bevelRing(raised, true), inner = bevelRing(raised, false);
  // Stops when a ring would be under 2 pixels wide or high: with w = 5, rings 0 and 1 (5 and 3
  // wide) are drawn, ring 2 (1 wide) is not.
  for (int i = 0; i < rings && w - 2 * i > 1 && h - 2 * i > 1; ++i) {
    const Ring& ring = i < outerRings ? outer : inner;
    const int X = x + i, Y = y + i, R = x + w - 1 - i, B = y + h - 1 - i;
    // The light fills end one pixel short of B and R, so the bottom left and top right corners
    // belong to the dark edges.
    p.fill(X, Y, 1, B - Y, ring.light);
    p.fill(X, Y, R - X, 1, ring.light);
    p.fill(X, B, R - X + 1, 1, ring.dark);
    p.fill(R, Y, 1, B - Y + 1, ring.dark);
  }
}

void drawBox(Painter& p, const WSCbase* m, const Layout& l, Rgb back, bool hasText, int x, int y, int w, int h) {
  const int fp = p.px(l.face);
  p.face(x + fp, y + fp, w - 2 * fp, h - 2 * fp, back, m->number(WSNgradation));
  if (l.bevel) p.bevel(x, y, w, h, l.raised, l.bevel);
  if (!hasText) return;
  const int push = p.px(l.push), inX = p.px(l.textX) + push, inY = p.px(l.textY) + push;
  // inX already holds push, so adding push once to the size keeps the right and bottom edges
  // still: w 40, textX 4, push 1 at scale 1 gives 5 to 36, against 4 to 36 unpressed.
  p.text(x + inX, y + inY, w - 2 * inX + push, h - 2 * inY + push, m->number(WSNalignmentH),
         m->number(WSNalignmentV), textColourOf(m));
}

void drawButton(Painter& p, const WSCbase* m, bool pressed, bool hasText, int x, int y, int w, int h,
                long (*logical)(int)) {
  // Unlike a label, a button with no valid colour takes the face colour, not an ancestor's.
  const Rgb back = currentBack(m, toRgb(m->colour(WSNbackColor), faceColour()));
  drawBox(p, m, buttonLayout(m, logical(w), logical(h), pressed), back, hasText, x, y, w, h);
}

void drawLabel(Painter& p, const WSCbase* m, bool hasText, int x, int y, int w, int h, long (*logical)(int)) {
  // The search starts at the parent, since the label's own colour has just been found invalid.
  const Rgb normal = m->colour(WSNbackColor).valid ? toRgb(m->colour(WSNbackColor), faceColour())
                                                   : backgroundOf(m->getParent());
  drawBox(p, m, labelLayout(m, logical(w), logical(h)), currentBack(m, normal), hasText, x, y, w, h);
}

void drawMenuBar(Painter& p, const WSCbase* m, int x, int y, int w, int h) {
  p.fill(x, y, w, h, backgroundOf(m));
  const int t = p.px(1);
  p.fill(x, y, w, t, highlightColour());
  p.fill(x, y + h - t, w, t, shadowColour());
}

void drawPulldownTitle(Painter& p, const WSCbase* m, bool open, int x, int y, int w, int h) {
  p.fill(x, y, w, h, backgroundOf(m->getParent()));
  if (open) p.bevel(x, y, w, h, false, 1);
  // Codes 2 and 3 match no edge in alignH and alignV, so the title is centred both ways.
  p.text(x + p.px(2), y + p.px(1), w - 2 * p.px(2), h - 2 * p.px(1), 2, 3, textColourOf(m));
}

void drawCancelButton(Painter& p, bool down, int x, int y, int w, int h) {
  p.face(x + p.px(2), y + p.px(2), w - 2 * p.px(2), h - 2 * p.px(2), faceColour(), 0);
  p.bevel(x, y, w, h, !down, 2);
  const int push = down ? p.px(1) : 0;
  // The size leaves push out, so the whole text box shifts when down, where drawBox moves only the
  // left and top edges.
  p.text(x + p.px(4) + push, y + p.px(4) + push, w - 2 * p.px(4), h - 2 * p.px(4), 2, 3, textColour());
}

}  // namespace wslook
