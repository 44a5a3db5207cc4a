// Build-time tool: writes the Windows exe's icon (.ico) from the XPM the game
// is built with, read by the toolkit's own XPM reader: 32-bit images with
// alpha at every size Windows asks for, small and big icons from 100 % to
// 200 % and the large views' 256. Each output pixel is the average of the
// XPM's area it covers: whole multiples keep every pixel sharp (the board's
// cells), other sizes blend only at the cells' edges.
// Usage: make_ico output.ico
#include <algorithm>
#include <array>
#include <cmath>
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
  // Each output pixel's colour, premultiplied while averaged, and its alpha.
  std::vector<std::array<double, 4>> px(static_cast<std::size_t>(size) * size);
  const double k = static_cast<double>(xpm.width) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::array<double, 4> sum{};
      for (int sy = static_cast<int>(y * k); sy < xpm.height && sy < (y + 1) * k; ++sy)
        for (int sx = static_cast<int>(x * k); sx < xpm.width && sx < (x + 1) * k; ++sx) {
          const double w = (std::min((x + 1) * k, sx + 1.0) - std::max(x * k, static_cast<double>(sx))) *
                           (std::min((y + 1) * k, sy + 1.0) - std::max(y * k, static_cast<double>(sy)));
          const wscore::Colour& c = xpm.palette[xpm.pixels[static_cast<std::size_t>(sy) * xpm.width + sx]];
          if (!c.valid) continue;
          sum[0] += w * c.b;
          sum[1] += w * c.g;
          sum[2] += w * c.r;
          sum[3] += w;
        }
      px[static_cast<std::size_t>(y) * size + x] = sum;
    }
  const double area = k * k;
  auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>(y) * size + x][3] / area; };
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const auto& p = px[static_cast<std::size_t>(y) * size + x];
      for (int i = 0; i < 3; ++i)
        out.push_back(p[3] > 0 ? static_cast<unsigned char>(std::lround(p[i] / p[3])) : 0);
      out.push_back(static_cast<unsigned char>(std::lround(255 * std::min(1.0, alpha(x, y)))));
    }
  const int stride = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<unsigned char> row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < size; ++x)
      if (alpha(x, y) < 0.5) row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) fail("usage: make_ico output.ico");
  wscore::Xpm xpm;
  if (!wscore::readXpm(quintap_xpm, &xpm) || xpm.width != xpm.height)
    fail("data/quintap.xpm is not a square icon in the XPM subset");
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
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
