// Build-time tool: writes the Windows exe's icon (.ico) from the XPM the game
// is built with, read by the toolkit's own XPM reader: 32-bit images with
// alpha at the XPM's size, half of it and twice it (each pixel kept or
// repeated, never blended, so the board's cells stay sharp).
// Usage: make_ico output.ico
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/quintap.xpm"
#include "toolkit/xpm.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "make_ico: %s\n", what);
  std::exit(1);
}

void put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// One image: a BITMAPINFOHEADER of twice the height (colour and mask), the
// BGRA rows bottom-up, then the 1-bit mask rows padded to 32 bits.
std::vector<unsigned char> image(const wscore::Xpm& xpm, int size) {
  std::vector<unsigned char> out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(size));
  put32(out, static_cast<std::uint32_t>(size * 2));
  put16(out, 1);
  put16(out, 32);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  auto at = [&](int x, int y) -> const wscore::Colour& {
    const int sx = x * xpm.width / size, sy = y * xpm.height / size;
    return xpm.palette[xpm.pixels[static_cast<std::size_t>(sy) * xpm.width + sx]];
  };
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const wscore::Colour& c = at(x, y);
      out.insert(out.end(), {c.b, c.g, c.r, static_cast<unsigned char>(c.valid ? 255 : 0)});
    }
  const int stride = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<unsigned char> row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < size; ++x)
      if (!at(x, y).valid) row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) fail("usage: make_ico output.ico");
  wscore::Xpm xpm;
  if (!wscore::readXpm(quintap_xpm, &xpm) || xpm.width != xpm.height || xpm.width % 2)
    fail("data/quintap.xpm is not a square icon in the XPM subset");
  const int sizes[] = {xpm.width / 2, xpm.width, xpm.width * 2};
  std::vector<std::vector<unsigned char>> images;
  for (int s : sizes) images.push_back(image(xpm, s));

  std::vector<unsigned char> out;
  put16(out, 0);
  put16(out, 1);  // an icon
  put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<unsigned char>(sizes[i] >= 256 ? 0 : sizes[i]));
    out.push_back(static_cast<unsigned char>(sizes[i] >= 256 ? 0 : sizes[i]));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& img : images) out.insert(out.end(), img.begin(), img.end());

  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) fail("cannot write the output file");
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (std::fclose(f) != 0 || !ok) fail("cannot write the output file");
  return 0;
}
