// The canvas's fills and the look of the drawn widgets from the shared
// look's numbers (toolkit/look.h): faces, bevels, aligned text.
#include <cmath>
#include <string>

#include "toolkit/web/web_backend.h"

namespace wsweb {

int toJs(wslook::Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }

void Canvas::fill(int x, int y, int w, int h, wslook::Rgb c) {
  if (w > 0 && h > 0) ws_canvas_fill(x, y, w, h, toJs(c));
}

// A row per device pixel; rows of one colour are filled together.
void drawFace(Canvas& c, int x, int y, int w, int h, wslook::Rgb colour, long gradation) {
  if (w <= 0 || h <= 0) return;
  if (wslook::faceIsFlat(gradation, h, px(4))) {
    c.fill(x, y, w, h, colour);
    return;
  }
  int start = 0;
  wslook::Rgb run = wslook::faceRow(colour, gradation, 0, h);
  for (int i = 1; i <= h; ++i) {
    const wslook::Rgb row = i < h ? wslook::faceRow(colour, gradation, i, h) : run;
    if (i < h && row == run) continue;
    c.fill(x, y + start, w, i - start, run);
    start = i;
    run = row;
  }
}

// Each logical ring is as many device rings as it scales to, so edges stay
// crisp at any scale.
void drawBevel(Canvas& c, int x, int y, int w, int h, bool raised, int depth) {
  const wslook::Ring outer = wslook::bevelRing(raised, true), inner = wslook::bevelRing(raised, false);
  const int rings = px(depth), outerRings = px(1);
  for (int i = 0; i < rings && w - 2 * i > 1 && h - 2 * i > 1; ++i) {
    const wslook::Ring& ring = i < outerRings ? outer : inner;
    const int X = x + i, Y = y + i, R = x + w - 1 - i, B = y + h - 1 - i;
    c.vline(X, Y, B - Y, ring.light);
    c.hline(X, Y, R - X, ring.light);
    c.hline(X, B, R - X + 1, ring.dark);
    c.vline(R, Y, B - Y + 1, ring.dark);
  }
}

namespace {

struct Metrics {
  std::string font;
  double ascent = 0, descent = 0;
};

// Asking the browser for a font's metrics lays out text: once per font.
const Metrics& metricsOf(const std::string& font) {
  static Metrics m;
  if (m.font != font) {
    m.font = font;
    ws_canvas_font(font.c_str());
    ws_canvas_font_metrics(&m.ascent, &m.descent);
  }
  return m;
}

}  // namespace

// Lines as the text's line feeds give them, placed in the box by the
// model's codes, each on a whole device pixel.
void drawText(Canvas&, const std::string& text, int x, int y, int w, int h, long alignH, long alignV,
              wslook::Rgb fg) {
  if (text.empty() || w <= 0 || h <= 0) return;
  const std::string font = labelFont(px(defaultFontHeight()));
  const Metrics& m = metricsOf(font);
  const double lineH = m.ascent + m.descent;
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const double total = lineH * static_cast<double>(lines.size());
  double top = y + (h - total) / 2;
  if (wslook::alignV(alignV) == wslook::Align::end) top = y + h - total;
  else if (wslook::alignV(alignV) == wslook::Align::start) top = y;
  const int enc = encodingOf(text);
  ws_canvas_clip(x, y, w, h);
  ws_canvas_font(font.c_str());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) continue;
    const double lw = ws_canvas_measure(l.data(), static_cast<int>(l.size()), enc);
    double left = x + (w - lw) / 2;
    if (wslook::alignH(alignH) == wslook::Align::start) left = x;
    else if (wslook::alignH(alignH) == wslook::Align::end) left = x + w - lw;
    const double baseline = top + lineH * static_cast<double>(i) + m.ascent;
    ws_canvas_text(l.data(), static_cast<int>(l.size()), enc, std::floor(left), std::round(baseline), toJs(fg));
  }
  ws_canvas_unclip();
}

}  // namespace wsweb
