// Fonts: the font table's height is a logical pixel size, scaled to the
// canvas or the page; its face goes to the browser with Japanese fallbacks
// that the systems a browser runs on have, so that no text shows as boxes.
#include <cstdio>

#include "toolkit/fonts.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

// Windows', Debian's (fonts-ipafont-gothic), other Linux systems' and
// Android's, macOS's and iOS's, newer Windows'; the last resort has
// Japanese glyphs on most systems too.
constexpr char kJapaneseFaces[] =
    "\"MS Gothic\", \"IPAGothic\", \"Noto Sans CJK JP\", \"Noto Sans JP\", \"Hiragino Kaku Gothic ProN\", "
    "\"Yu Gothic\", monospace";

std::string sized(double size, const std::string& families) {
  char head[32];
  std::snprintf(head, sizeof head, "%.2fpx ", size);
  return head + families;
}

// A family name as CSS quotes it.
std::string quoted(const std::string& face) {
  std::string out = "\"";
  for (char c : face) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string japaneseFont(double size) {
  const std::string face = wsfonts::defaultFace();
  return sized(size, (face.empty() ? std::string() : quoted(face) + ", ") + kJapaneseFaces);
}

// The labels' face: the system's sans, which on Linux is the one the FLTK
// build draws them in (fontconfig's "sans").
std::string labelFont(double size) { return sized(size, "sans-serif"); }

}  // namespace wsweb
