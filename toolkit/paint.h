// Painting the shared look (look.h) with nothing but filled rectangles and
// one call for text: faces, bevels, the boxes of buttons and labels, the menu
// bar and a pulldown's title. A backend implements Painter with its library
// and calls these; how the pixels get to the screen stays its own.
#pragma once

#include "toolkit/WSCbase.h"
#include "toolkit/look.h"

namespace wslook {

// What a backend draws with. Coordinates are in the units the box is given
// in (device pixels, or what its library scales to them).
class Painter {
public:
  // A logical length in the box's units.
  virtual int px(long logical) const = 0;
  // A face of its gradation and a bevel of its logical depth; the defaults
  // paint them with fill in the box's units (see paintFace, paintBevel).
  virtual void face(int x, int y, int w, int h, Rgb c, long gradation);
  virtual void bevel(int x, int y, int w, int h, bool raised, int depth);
  // A rectangle in one colour.
  virtual void fill(int x, int y, int w, int h, Rgb c) = 0;
  // Multi-line text inside the box, aligned with the model's codes
  // (alignH, alignV), clipped to the box.
  virtual void text(int x, int y, int w, int h, long alignH, long alignV, Rgb fg) = 0;

protected:
  ~Painter() = default;
};

// A face of device rows with fill: flat, or a line per row so that shades
// are smooth at any scale; faces lower than minShaded rows are flat.
void paintFace(Painter& p, int x, int y, int w, int h, Rgb c, long gradation, int minShaded);
// A bevel with fill: `rings` rings of one pixel, the first `outerRings` of
// them the outer logical ring's colours; light on the left edge up to just
// above the foot and on the top up to just before the right edge.
void paintBevel(Painter& p, int x, int y, int w, int h, bool raised, int rings, int outerRings);

// A push button's or a label's box as the layout places it: face, bevel,
// and the text (if hasText) in the widget's text colour.
void drawBox(Painter& p, const WSCbase* m, const Layout& l, Rgb back, bool hasText, int x, int y, int w, int h);
// A push button of the model (cells, squares, buttons), pressed or not.
void drawButton(Painter& p, const WSCbase* m, bool pressed, bool hasText, int x, int y, int w, int h,
                long (*logical)(int));
// A label; without a background of its own it shows its parent's colour.
void drawLabel(Painter& p, const WSCbase* m, bool hasText, int x, int y, int w, int h, long (*logical)(int));
// The menu bar: its background and a thin raised edge, one logical pixel.
void drawMenuBar(Painter& p, const WSCbase* m, int x, int y, int w, int h);
// A pulldown's title in the bar, sunken while its list is open.
void drawPulldownTitle(Painter& p, const WSCbase* m, bool open, int x, int y, int w, int h);
// The dialog's cancel button: drawn like the game's buttons, its text
// pushed while held down.
void drawCancelButton(Painter& p, bool down, int x, int y, int w, int h);

}  // namespace wslook
