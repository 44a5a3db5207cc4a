// The application icon: the toolkit's XPM reader gives the pixels, so that no
// X colour lookup (and no colour-database file) stands between start-up and
// the window mapping.
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <vector>

#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/xpm.h"

namespace wsfltk {

bool setWindowIcon(Fl_Window* win, const char* const* xpm) {
  wscore::Xpm icon;
  if (!wscore::readXpm(xpm, &icon)) return false;
  std::vector<unsigned char> rgba;
  rgba.reserve(icon.pixels.size() * 4);
  for (unsigned char i : icon.pixels) {
    const wscore::Colour& c = icon.palette[i];
    rgba.insert(rgba.end(), {c.r, c.g, c.b, static_cast<unsigned char>(c.valid ? 255 : 0)});
  }
  // The window keeps its own copy of the image.
  const Fl_RGB_Image image(rgba.data(), icon.width, icon.height, 4);
  win->icon(&image);
  return true;
}

}  // namespace wsfltk
