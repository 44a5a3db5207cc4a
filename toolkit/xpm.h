// The XPM subset the application's icon is drawn in: up to four characters a
// pixel, colours "#rrggbb" or None. The one reader of it: the FLTK backend makes
// the window icon with it (FLTK's Fl_Pixmap would ask the X server what "None"
// is at start-up) and the build makes the icon theme's PNG.
#pragma once

#include <vector>

#include "colour.h"

namespace wscore {

struct Xpm {
  int width = 0;
  int height = 0;
  std::vector<Colour> palette;        // None reads as an invalid colour: transparent
  std::vector<unsigned char> pixels;  // palette indices, row by row from the top
};
// False, with out unspecified, where the data is not in the subset.
bool readXpm(const char* const* xpm, Xpm* out);

}  // namespace wscore
