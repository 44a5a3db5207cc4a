// The shared look (toolkit/look.h, toolkit/paint.h) drawn with FLTK.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {

Fl_Color fromRgb(wslook::Rgb c) { return fl_rgb_color(c.r, c.g, c.b); }

int Painter::px(long logical) const { return wsfltk::px(logical); }

void Painter::fill(int x, int y, int w, int h, wslook::Rgb c) {
  if (w > 0 && h > 0) fl_rectf(x, y, w, h, fromRgb(c));
}

// A fill per device pixel row or ring, so shades are smooth and edges crisp
// at any scale.
void Painter::face(int x, int y, int w, int h, wslook::Rgb c, long gradation) {
  if (w <= 0 || h <= 0) return;
  const DevicePixels device(x, y, w, h);
  wslook::paintFace(*this, x, y, w, h, c, gradation, device.px(4));
}

void Painter::bevel(int x, int y, int w, int h, bool raised, int depth) {
  const DevicePixels device(x, y, w, h);
  wslook::paintBevel(*this, x, y, w, h, raised, device.px(depth), device.px(1));
}

void Painter::text(int x, int y, int w, int h, long alignH, long alignV, wslook::Rgb fg) {
  if (text_.empty() || w <= 0 || h <= 0) return;
  Fl_Align a = FL_ALIGN_INSIDE;
  if (wslook::alignH(alignH) == wslook::Align::start) a |= FL_ALIGN_LEFT;
  else if (wslook::alignH(alignH) == wslook::Align::end) a |= FL_ALIGN_RIGHT;
  if (wslook::alignV(alignV) == wslook::Align::end) a |= FL_ALIGN_BOTTOM;
  else if (wslook::alignV(alignV) == wslook::Align::start) a |= FL_ALIGN_TOP;
  fl_push_clip(x, y, w, h);
  fl_font(FL_HELVETICA, defaultFontSize());
  fl_color(fromRgb(fg));
  // No '@' symbols: the text is shown as written.
  fl_draw(text_.c_str(), x, y, w, h, a, nullptr, 0);
  fl_pop_clip();
}

}  // namespace wsfltk
