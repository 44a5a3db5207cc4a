// Build-time tool: writes the icon theme's PNG from the XPM the game is built
// with, read by the toolkit's own XPM reader and written by libpng: an indexed
// PNG whose palette is the XPM's, with None as its one transparent entry.
// Larger sizes repeat each pixel (never blended, so the board's cells stay
// sharp); a maskable icon (the web page's, which systems cut to a circle or
// a rounded square) sets the picture, half the size, on the face colour, so
// that all of it lies inside the circle every mask keeps.
// Usage: make_icon output.png [size [maskable]]
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/quintap.xpm"
#include "toolkit/xpm.h"

namespace {

[[noreturn]] void fail(const char* what, const char* path = "") {
  std::fprintf(stderr, "make_icon: %s%s\n", what, path);
  std::exit(1);
}

// libpng reports errors by a long jump back here; nothing of ours with a
// destructor is made between the jump's start and its end.
bool writePng(std::FILE* out, const wscore::Xpm& icon, std::vector<png_color>& plte, std::vector<png_byte>& alpha,
              std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) return false;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, out);
  png_set_IHDR(png, info, icon.width, icon.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
  if (std::find(alpha.begin(), alpha.end(), 0) != alpha.end())
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The picture at this size, each pixel repeated; maskable: half of it (a
// whole multiple) centred on an opaque face, None showing the face.
wscore::Xpm scaled(const wscore::Xpm& xpm, int size, bool maskable) {
  if (size == xpm.width && !maskable) return xpm;
  wscore::Xpm out;
  out.width = out.height = size;
  out.palette = xpm.palette;
  unsigned char back = 0;
  if (maskable) {
    back = static_cast<unsigned char>(out.palette.size());
    out.palette.push_back(wscore::parseColour("DEF0"));
  }
  const int k = std::max(1, (maskable ? size / 2 : size) / xpm.width);
  const int side = xpm.width * k, off = (size - side) / 2;
  out.pixels.assign(static_cast<std::size_t>(size) * size, back);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = x - off, sy = y - off;
      if (sx < 0 || sy < 0 || sx >= side || sy >= side) continue;
      const unsigned char p = xpm.pixels[static_cast<std::size_t>(sy / k) * xpm.width + sx / k];
      if (!maskable || xpm.palette[p].valid) out.pixels[static_cast<std::size_t>(y) * size + x] = p;
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "maskable") != 0))
    fail("usage: make_icon output.png [size [maskable]]");
  wscore::Xpm xpm;
  if (!wscore::readXpm(quintap_xpm, &xpm) || xpm.width != xpm.height)
    fail("data/quintap.xpm is not a square picture in the XPM subset: 1 to 4 characters a pixel, #rrggbb or None");
  const std::size_t lines = sizeof quintap_xpm / sizeof quintap_xpm[0];
  if (lines != 1 + xpm.palette.size() + static_cast<std::size_t>(xpm.height))
    fail("data/quintap.xpm has more lines than its header says");
  const int size = argc >= 3 ? std::atoi(argv[2]) : xpm.width;
  const bool maskable = argc == 4;
  if (size < xpm.width || size > 4096 || (!maskable && size % xpm.width))
    fail("the size must be a whole multiple of the picture's, up to 4096");
  wscore::Xpm icon = scaled(xpm, size, maskable);

  std::vector<png_color> plte;
  std::vector<png_byte> alpha;
  for (const wscore::Colour& c : icon.palette) {
    plte.push_back({c.r, c.g, c.b});
    alpha.push_back(c.valid ? 255 : 0);
  }
  std::vector<png_bytep> rows;
  for (int y = 0; y < icon.height; ++y) rows.push_back(&icon.pixels[static_cast<std::size_t>(y) * icon.width]);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) fail("cannot write ", argv[1]);
  if (!writePng(out, icon, plte, alpha, rows) || std::fclose(out) != 0) fail("cannot write ", argv[1]);
  return 0;
}
