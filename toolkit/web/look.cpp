// The canvas's fills and the shared look's painting on it (toolkit/paint.h):
// faces and bevels are fills, texts the page's fillText, placed here.
#include <cmath>
#include <string>

#include "toolkit/fonts.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {

int toJs(wslook::Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }

void Canvas::fill(int x, int y, int w, int h, wslook::Rgb c) {
  if (w > 0 && h > 0) ws_canvas_fill(x, y, w, h, toJs(c));
}

int Painter::px(long logical) const { return wsweb::px(logical); }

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
void Painter::text(int x, int y, int w, int h, long alignH, long alignV, wslook::Rgb fg) {
  const std::string& text = text_;
  if (text.empty() || w <= 0 || h <= 0) return;
  const std::string font = labelFont(wsfonts::defaultHeight() * scale());
  const Metrics& m = metricsOf(font);
  // Whole pixels above and below the baseline, as X's font metrics give them.
  const double ascent = std::ceil(m.ascent), lineH = ascent + std::ceil(m.descent);
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const double total = lineH * static_cast<double>(lines.size());
  // Centred with what is left over going below, as FLTK does.
  double top = y + std::floor((h - total) / 2);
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
    const double baseline = top + lineH * static_cast<double>(i) + ascent;
    ws_canvas_text(l.data(), static_cast<int>(l.size()), enc, std::floor(left), std::round(baseline), toJs(fg));
  }
  ws_canvas_unclip();
}

}  // namespace wsweb
