// The look shared by every drawn widget: palette, faces with their
// gradations, bevels, inherited colours and aligned text.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {

Fl_Color palette(int i) {
  // The core owns the palette; parse it once.
  static Fl_Color table[16];
  static bool ready = false;
  if (!ready) {
    for (int k = 0; k < 16; ++k) {
      char name[8];
      std::snprintf(name, sizeof name, "DEF%d", k);
      table[k] = toFl(wscore::parseColour(name), FL_BLACK);
    }
    ready = true;
  }
  return table[i & 15];
}

Fl_Color toFl(const wscore::Colour& c, Fl_Color fallback) {
  return c.valid ? fl_rgb_color(c.r, c.g, c.b) : fallback;
}

Fl_Color mix(Fl_Color a, Fl_Color b, double t) {
  unsigned char ar, ag, ab, br, bg, bb;
  Fl::get_color(a, ar, ag, ab);
  Fl::get_color(b, br, bg, bb);
  auto m = [t](unsigned char x, unsigned char y) {
    return static_cast<unsigned char>(x + (y - x) * t + 0.5);
  };
  return fl_rgb_color(m(ar, br), m(ag, bg), m(ab, bb));
}

Fl_Color backgroundOf(const WSCbase* w) {
  for (const WSCbase* p = w; p; p = p->getParent())
    if (p->colour(WSNbackColor).valid) return toFl(p->colour(WSNbackColor), faceColour());
  return faceColour();
}

Fl_Color foregroundOf(const WSCbase* w) {
  for (const WSCbase* p = w; p; p = p->getParent())
    if (p->colour(WSNforeColor).valid) return toFl(p->colour(WSNforeColor), textColour());
  return textColour();
}

Fl_Color currentBack(const WSCbase* w, Fl_Color normal) {
  if (w->number(WSNblinkFlag) && wsblink::alternate())
    return toFl(w->colour(WSNbackBlinkColor), blinkColour());
  return normal;
}

bool looksActive(const WSCbase* w) { return w->getSensitive() && w->number(WSNdet) == 1; }

namespace {

void hline(int x, int y, int w, Fl_Color c) {
  fl_color(c);
  fl_xyline(x, y, x + w - 1);
}

// A vertical run of lines shading from colour a to colour b.
void shade(int x, int y, int w, int h, Fl_Color a, Fl_Color b) {
  for (int i = 0; i < h; ++i) hline(x, y + i, w, mix(a, b, h > 1 ? double(i) / (h - 1) : 0.0));
}

}  // namespace

// The colour itself sits in the middle of the face in both gradations, so a
// square still reads as its colour.
void drawFace(int x, int y, int w, int h, Fl_Color c, long gradation) {
  if (w <= 0 || h <= 0) return;
  // A shade line per device pixel: smooth at any scale.
  const DevicePixels device(x, y, w, h);
  if (gradation == 0 || h < device.px(4)) {
    fl_rectf(x, y, w, h, c);
    return;
  }
  const int half = h / 2;
  if (gradation == 5) {
    // Glossy: a bright upper half cut sharply from the colour below it.
    shade(x, y, w, half, mix(c, FL_WHITE, 0.70), mix(c, FL_WHITE, 0.30));
    shade(x, y + half, w, h - half, c, mix(c, FL_BLACK, 0.18));
    return;
  }
  // Soft: light at the top through the colour to a little darker at the bottom.
  shade(x, y, w, half, mix(c, FL_WHITE, 0.45), c);
  shade(x, y + half, w, h - half, c, mix(c, FL_BLACK, 0.22));
}

int bevelDepth(int w, int h) { return logical(std::min(w, h)) < 20 ? 1 : 2; }

// Each logical ring is as many device pixel rings as it scales to, so edges
// stay crisp at any scale.
void drawBevel(int x, int y, int w, int h, bool raised, int depth) {
  const Fl_Color lightOuter = raised ? highlightColour() : shadowColour();
  const Fl_Color darkOuter = raised ? mix(shadowColour(), FL_BLACK, 0.5) : highlightColour();
  const Fl_Color lightInner = raised ? mix(highlightColour(), faceColour(), 0.5) : mix(shadowColour(), FL_BLACK, 0.5);
  const Fl_Color darkInner = raised ? shadowColour() : mix(highlightColour(), faceColour(), 0.5);
  const DevicePixels device(x, y, w, h);
  const int rings = device.px(depth), outerRings = device.px(1);
  for (int i = 0; i < rings && w - 2 * i > 1 && h - 2 * i > 1; ++i) {
    const bool outer = i < outerRings;
    const int X = x + i, Y = y + i, R = x + w - 1 - i, B = y + h - 1 - i;
    fl_color(outer ? lightOuter : lightInner);
    fl_yxline(X, B - 1, Y, R - 1);
    fl_color(outer ? darkOuter : darkInner);
    fl_xyline(X, B, R, Y);
  }
}

void drawText(const std::string& utf8, int x, int y, int w, int h, long alignH, long alignV,
              Fl_Color fg) {
  if (utf8.empty() || w <= 0 || h <= 0) return;
  Fl_Align a = FL_ALIGN_INSIDE;
  if (alignH == 0) a |= FL_ALIGN_LEFT;
  else if (alignH == 1) a |= FL_ALIGN_RIGHT;
  if (alignV == 4) a |= FL_ALIGN_BOTTOM;
  else if (alignV == 5) a |= FL_ALIGN_TOP;
  fl_push_clip(x, y, w, h);
  fl_font(FL_HELVETICA, defaultFontSize());
  fl_color(fg);
  // No '@' symbols: the text is shown as written.
  fl_draw(utf8.c_str(), x, y, w, h, a, nullptr, 0);
  fl_pop_clip();
}

}  // namespace wsfltk
