// The look's numbers (see look.h).
#include "look.h"

#include <algorithm>
#include <cstdio>

#include "blink.h"

namespace wslook {

// The index wraps through its low four bits, so 16 reads entry 0 and no index leaves the table. An
// entry that does not parse becomes black.
Rgb palette(int i) {
  // The core owns the palette; parse it once.
  static Rgb table[16];
  static bool ready = false;
  if (!ready) {
    for (int k = 0; k < 16; ++k) {
      char name[8];
      std::snprintf(name, sizeof name, "DEF%d", k);
      table[k] = toRgb(wscore::parseColour(name), kBlack);
    }
    ready = true;
  }
  return table[i & 15];
}

Rgb toRgb(const wscore::Colour& c, Rgb fallback) { return c.valid ? Rgb{c.r, c.g, c.b} : fallback; }

// The 0.5 rounds to nearest before the cast cuts the fraction: 255 to 0 at t = 0.5 gives 128. Keep
// t within 0 to 1, or a channel can leave the byte's range.
Rgb mix(Rgb a, Rgb b, double t) {
  auto m = [t](unsigned char x, unsigned char y) { return static_cast<unsigned char>(x + (y - x) * t + 0.5); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The search starts at the widget itself; null falls through to the face colour.
Rgb backgroundOf(const WSCbase* w) {
  for (const WSCbase* p = w; p; p = p->getParent())
    if (p->colour(WSNbackColor).valid) return toRgb(p->colour(WSNbackColor), faceColour());
  return faceColour();
}

Rgb foregroundOf(const WSCbase* w) {
  for (const WSCbase* p = w; p; p = p->getParent())
    if (p->colour(WSNforeColor).valid) return toRgb(p->colour(WSNforeColor), textColour());
  return textColour();
}

bool looksActive(const WSCbase* w) { return w->getSensitive() && w->number(WSNdet) == 1; }

Rgb textColourOf(const WSCbase* w) { return looksActive(w) ? foregroundOf(w) : inactiveTextColour(); }

Rgb currentBack(const WSCbase* w, Rgb normal) {
  if (w->number(WSNblinkFlag) && wsblink::alternate()) return toRgb(w->colour(WSNbackBlinkColor), blinkColour());
  return normal;
}

// An embossed 100 x 30 button has bevel 2, face 2 and text at 4, 4; pressing it turns the bevel
// sunken and pushes the text by 1.
Layout buttonLayout(const WSCbase* w, long width, long height, bool pressed) {
  const int bevel = w->number(WSNemboss) != 0 ? bevelDepth(width, height) : 0;
  return {bevel, !pressed, bevel, bevel + 2, bevel + 2, pressed ? 1 : 0};
}

// Shadow type 1 is sunken, 2 raised, all others unframed. At 100 x 30 a framed text starts at 4,
// 3, an unframed one at 2, 0.
Layout labelLayout(const WSCbase* w, long width, long height) {
  const long shadow = w->number(WSNshadowType);
  const int bevel = shadow == 1 || shadow == 2 ? bevelDepth(width, height) : 0;
  return {bevel, shadow == 2, 0, bevel + 2, bevel ? bevel + 1 : 0, 0};
}

bool changeShows(const WSCbase* w, bool hasText, WSPropertyId id) {
  switch (id) {
    case WSNbackColor:
    case WSNgradation:
    case WSNemboss:
    case WSNshadowType:
    // Counts whatever hasText says: a text that has just become empty must still be painted away.
    case WSNlabelString:
      return true;
    case WSNbackBlinkColor:
    case WSNblinkType:
      return w->number(WSNblinkFlag) != 0;
    case WSNforeColor:
    case WSNdet:
    case WSNalignmentH:
    case WSNalignmentV:
      return hasText;
    default:
      return false;
  }
}

Align alignH(long code) { return code == 0 ? Align::start : code == 1 ? Align::end : Align::centre; }
Align alignV(long code) { return code == 5 ? Align::start : code == 4 ? Align::end : Align::centre; }

bool faceIsFlat(long gradation, int rows, int minShaded) { return gradation == 0 || rows < minShaded; }

namespace {

// Row i of n rows shading from a to b.
Rgb shade(int i, int n, Rgb a, Rgb b) { return mix(a, b, n > 1 ? double(i) / (n - 1) : 0.0); }

}  // namespace

// Each half shades over its own rows. With 30 rows, gradation 5 runs over rows 0 to 14 from 70 to
// 30 percent white, then starts at exactly c in row 15. Any other nonzero code is soft, reaching c
// in row 14 and again in row 15. A single row has an empty upper half and gets c.
Rgb faceRow(Rgb c, long gradation, int row, int rows) {
  if (gradation == 0) return c;
  const int half = rows / 2;
  if (gradation == 5) {
    // Glossy: a bright upper half cut sharply from the colour below it.
    if (row < half) return shade(row, half, mix(c, kWhite, 0.70), mix(c, kWhite, 0.30));
    return shade(row - half, rows - half, c, mix(c, kBlack, 0.18));
  }
  // Soft: light at the top through the colour to a little darker at the bottom.
  if (row < half) return shade(row, half, mix(c, kWhite, 0.45), c);
  return shade(row - half, rows - half, c, mix(c, kBlack, 0.22));
}

// The shorter side decides: 19 gives 1, 20 gives 2.
int bevelDepth(long w, long h) { return std::min(w, h) < 20 ? 1 : 2; }

// Sunken is not a plain swap of raised: the darkest shade lies on the outer bottom right when
// raised, but on the inner top left when sunken.
Ring bevelRing(bool raised, bool outer) {
  const Rgb hi = highlightColour(), sh = shadowColour(), face = faceColour();
  if (raised) return outer ? Ring{hi, mix(sh, kBlack, 0.5)} : Ring{mix(hi, face, 0.5), sh};
  return outer ? Ring{sh, hi} : Ring{mix(sh, kBlack, 0.5), mix(hi, face, 0.5)};
}

}  // namespace wslook
