// The look both real backends draw, as numbers: palette colours, the rows of
// a face with its gradation, the rings of a bevel, inherited colours. Each
// backend only turns these into its library's lines and fills.
#pragma once

#include "WSCbase.h"
#include "colour.h"

namespace wslook {

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Palette entry DEFi of the core.
Rgb palette(int i);
inline Rgb faceColour() { return palette(0); }
inline Rgb textColour() { return palette(1); }
inline Rgb shadowColour() { return palette(3); }
inline Rgb highlightColour() { return palette(4); }
inline Rgb blinkColour() { return palette(11); }
inline Rgb inactiveTextColour() { return palette(12); }
Rgb toRgb(const wscore::Colour& c, Rgb fallback);
// t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

// The colour under a widget without a background of its own: the nearest
// ancestor's that sets one, else the face colour.
Rgb backgroundOf(const WSCbase* w);
// The fore colour, inherited from the nearest ancestor that sets one.
Rgb foregroundOf(const WSCbase* w);
// Takes input as far as the look goes: sensitive and det 1.
bool looksActive(const WSCbase* w);
// The text colour as it shows: the fore colour, greyed while locked.
Rgb textColourOf(const WSCbase* w);
// The background as it shows now: blinking alternates it with the blink
// colour.
Rgb currentBack(const WSCbase* w, Rgb normal);

// How a push button or a label is laid out, in logical pixels.
struct Layout {
  int bevel;    // depth of the bevel, 0 for none
  bool raised;  // light top left
  int face;     // the face keeps this far from the edges
  int textX, textY;
  int push;     // a pressed button's text moves down and right by this
};
// A push button (cells, squares, buttons) of this logical size.
Layout buttonLayout(const WSCbase* w, long width, long height, bool pressed);
// A label: framed by its shadow type; unframed, its text gets every row
// (two lines fill its 30 pixels).
Layout labelLayout(const WSCbase* w, long width, long height);
// Whether a change of this property can alter a button's or label's pixels:
// the game sets det and colours often, and each repaint is a paint.
bool changeShows(const WSCbase* w, bool hasText, WSPropertyId id);

// Alignment codes: horizontally 0 left, 1 right, else centred; vertically
// 5 top, 4 bottom, else centred.
enum class Align { start, centre, end };
Align alignH(long code);
Align alignV(long code);

// A face of `rows` device rows in colour c: gradation 0 flat, 1 a soft
// vertical shade, 5 a glossy split; faces lower than `minShaded` rows (four
// logical pixels) are flat. The colour of row i, 0 at the top. The colour
// itself sits in the middle in both gradations, so a square still reads as
// its colour.
bool faceIsFlat(long gradation, int rows, int minShaded);
Rgb faceRow(Rgb c, long gradation, int row, int rows);

// The logical bevel depth of a widget of this logical size.
int bevelDepth(long w, long h);
// The two colours of one ring of a bevel, outer ring first: the top and left
// edges take `light`, the bottom and right `dark`. A bevel of depth d (in
// logical pixels) has one outer logical ring and d - 1 inner ones, each as
// many device rings as it scales to.
struct Ring {
  Rgb light, dark;
};
Ring bevelRing(bool raised, bool outer);

}  // namespace wslook
