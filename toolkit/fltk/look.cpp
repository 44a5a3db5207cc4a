// The look shared by every drawn widget, drawn with FLTK from the shared
// look's numbers (toolkit/look.h): palette, faces, bevels, aligned text.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/look.h"

namespace wsfltk {
namespace {

Fl_Color fromRgb(wslook::Rgb c) { return fl_rgb_color(c.r, c.g, c.b); }

wslook::Rgb toRgb(Fl_Color c) {
  wslook::Rgb out;
  Fl::get_color(c, out.r, out.g, out.b);
  return out;
}

}  // namespace

Fl_Color palette(int i) { return fromRgb(wslook::palette(i)); }

Fl_Color toFl(const wscore::Colour& c, Fl_Color fallback) {
  return c.valid ? fl_rgb_color(c.r, c.g, c.b) : fallback;
}

Fl_Color mix(Fl_Color a, Fl_Color b, double t) { return fromRgb(wslook::mix(toRgb(a), toRgb(b), t)); }

Fl_Color backgroundOf(const WSCbase* w) { return fromRgb(wslook::backgroundOf(w)); }

Fl_Color foregroundOf(const WSCbase* w) { return fromRgb(wslook::foregroundOf(w)); }

Fl_Color currentBack(const WSCbase* w, Fl_Color normal) { return fromRgb(wslook::currentBack(w, toRgb(normal))); }

bool looksActive(const WSCbase* w) { return wslook::looksActive(w); }

// The rows and rings come from the shared look; a line per device pixel row,
// so shades are smooth and edges crisp at any scale.
void drawFace(int x, int y, int w, int h, Fl_Color c, long gradation) {
  if (w <= 0 || h <= 0) return;
  const DevicePixels device(x, y, w, h);
  if (wslook::faceIsFlat(gradation, h, device.px(4))) {
    fl_rectf(x, y, w, h, c);
    return;
  }
  const wslook::Rgb rgb = toRgb(c);
  for (int i = 0; i < h; ++i) {
    fl_color(fromRgb(wslook::faceRow(rgb, gradation, i, h)));
    fl_xyline(x, y + i, x + w - 1);
  }
}

int bevelDepth(int w, int h) { return wslook::bevelDepth(logical(w), logical(h)); }

void drawBevel(int x, int y, int w, int h, bool raised, int depth) {
  const wslook::Ring outerRing = wslook::bevelRing(raised, true), innerRing = wslook::bevelRing(raised, false);
  const DevicePixels device(x, y, w, h);
  const int rings = device.px(depth), outerRings = device.px(1);
  for (int i = 0; i < rings && w - 2 * i > 1 && h - 2 * i > 1; ++i) {
    const wslook::Ring& ring = i < outerRings ? outerRing : innerRing;
    const int X = x + i, Y = y + i, R = x + w - 1 - i, B = y + h - 1 - i;
    fl_color(fromRgb(ring.light));
    fl_yxline(X, B - 1, Y, R - 1);
    fl_color(fromRgb(ring.dark));
    fl_xyline(X, B, R, Y);
  }
}

void drawText(const std::string& utf8, int x, int y, int w, int h, long alignH, long alignV,
              Fl_Color fg) {
  if (utf8.empty() || w <= 0 || h <= 0) return;
  Fl_Align a = FL_ALIGN_INSIDE;
  if (wslook::alignH(alignH) == wslook::Align::start) a |= FL_ALIGN_LEFT;
  else if (wslook::alignH(alignH) == wslook::Align::end) a |= FL_ALIGN_RIGHT;
  if (wslook::alignV(alignV) == wslook::Align::end) a |= FL_ALIGN_BOTTOM;
  else if (wslook::alignV(alignV) == wslook::Align::start) a |= FL_ALIGN_TOP;
  fl_push_clip(x, y, w, h);
  fl_font(FL_HELVETICA, defaultFontSize());
  fl_color(fg);
  // No '@' symbols: the text is shown as written.
  fl_draw(utf8.c_str(), x, y, w, h, a, nullptr, 0);
  fl_pop_clip();
}

}  // namespace wsfltk
