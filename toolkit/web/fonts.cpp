// Fonts: the font table's heights are logical pixel sizes, scaled to the
// canvas or the page; its face goes to the browser with Japanese fallbacks
// that the systems a browser runs on have, so that no text shows as boxes.
#include <cstdio>

#include "toolkit/WSDappDev.h"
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

int defaultFontHeight() {
  const auto& fonts = wscore::fonts();
  return fonts.empty() || fonts[0].height < 6 || fonts[0].height > 96 ? 13 : fonts[0].height;
}

std::string japaneseFont(double size) {
  const auto& fonts = wscore::fonts();
  std::string families;
  if (!fonts.empty() && !fonts[0].face.empty()) families = quoted(fonts[0].face) + ", ";
  return sized(size, families + kJapaneseFaces);
}

// The labels' sans face, as the Linux build draws them.
std::string labelFont(double size) { return sized(size, "Helvetica, Arial, \"Liberation Sans\", \"DejaVu Sans\", sans-serif"); }

}  // namespace wsweb
