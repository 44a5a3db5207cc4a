// Reads the icon's XPM subset into a palette and one index a pixel.
#include "xpm.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace wscore {

// Works through the array in order: the header string gives the sizes, the next strings map each
// pixel key to its palette index, and the rest are looked up in that map. The caller must supply
// as many strings as the header promises, since the array carries no length. Width and height are
// stored last, so they are set only on success.
bool readXpm(const char* const* xpm, Xpm* out) {
  int w = 0, h = 0, colours = 0, cpp = 0;
  if (!xpm || std::sscanf(xpm[0], "%d %d %d %d", &w, &h, &colours, &cpp) != 4) return false;
  // One byte a palette index; an icon is small.
  if (w <= 0 || h <= 0 || w > 256 || h > 256 || colours <= 0 || colours > 256 || cpp <= 0 || cpp > 4) return false;

  std::map<std::string, unsigned char> index;
  out->palette.clear();
  for (int i = 0; i < colours; ++i) {
    const char* line = xpm[1 + i];
    if (static_cast<int>(std::strlen(line)) < cpp + 4) return false;
    const char* spec = std::strstr(line + cpp, " c ");
    if (!spec) return false;
    spec += 3;
    Colour c;  // None: transparent
    if (std::strcmp(spec, "None") != 0 && !(c = parseColour(spec)).valid) return false;
    // The palette index is the colour's place in the list, so a repeated key is refused. With at
    // most 256 colours, the highest index is 255.
    if (!index.emplace(std::string(line, cpp), static_cast<unsigned char>(i)).second) return false;
    out->palette.push_back(c);
  }

  out->pixels.clear();
  out->pixels.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const char* row = xpm[1 + colours + y];
    if (static_cast<int>(std::strlen(row)) != w * cpp) return false;
    for (int x = 0; x < w; ++x) {
      auto it = index.find(std::string(row + x * cpp, cpp));
      if (it == index.end()) return false;
      out->pixels.push_back(it->second);
    }
  }
  out->width = w;
  out->height = h;
  return true;
}

}  // namespace wscore
