// The application icon: an XPM in memory turned into RGBA pixels here, with
// "#rrggbb" and "None" colours only, so that no X colour lookup (and no
// colour-database file) stands between start-up and the window mapping.
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "toolkit/WSCbase.h"
#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {

bool setWindowIcon(Fl_Window* win, const char* const* xpm) {
  int w = 0, h = 0, colours = 0, cpp = 0;
  if (!xpm || std::sscanf(xpm[0], "%d %d %d %d", &w, &h, &colours, &cpp) != 4) return false;
  if (w <= 0 || h <= 0 || w > 256 || h > 256 || colours <= 0 || cpp <= 0 || cpp > 4) return false;

  struct Rgba {
    unsigned char r, g, b, a;
  };
  std::map<std::string, Rgba> table;
  for (int i = 1; i <= colours; ++i) {
    const char* line = xpm[i];
    if (static_cast<int>(std::strlen(line)) < cpp + 4) return false;
    const char* spec = std::strstr(line + cpp, " c ");
    if (!spec) return false;
    spec += 3;
    if (std::strcmp(spec, "None") == 0) {
      table[std::string(line, cpp)] = {0, 0, 0, 0};
      continue;
    }
    const wscore::Colour c = wscore::parseColour(spec);
    if (!c.valid) return false;
    table[std::string(line, cpp)] = {c.r, c.g, c.b, 255};
  }

  std::vector<unsigned char> pixels;
  pixels.reserve(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const char* row = xpm[1 + colours + y];
    if (static_cast<int>(std::strlen(row)) < w * cpp) return false;
    for (int x = 0; x < w; ++x) {
      auto it = table.find(std::string(row + x * cpp, cpp));
      if (it == table.end()) return false;
      pixels.insert(pixels.end(), {it->second.r, it->second.g, it->second.b, it->second.a});
    }
  }
  // The window keeps its own copy of the image.
  const Fl_RGB_Image image(pixels.data(), w, h, 4);
  win->icon(&image);
  return true;
}

}  // namespace wsfltk
