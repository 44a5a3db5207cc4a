// Build-time tool: writes the Windows exe's icon (.ico) from the XPM the game
// is built with, read by the toolkit's own XPM reader: 32-bit images with
// alpha at every size Windows asks for, small and big icons from 100 % to
// 200 % and the large views' 256 (that one as a PNG). Each output pixel is
// the average of the XPM's area it covers: whole multiples keep every pixel
// sharp (the board's cells), other sizes blend only at the cells' edges.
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

// The XPM at size x size, RGBA rows top down. Each output pixel is the
// average of the area it covers, its colour weighted by its cover.
std::vector<unsigned char> resampled(const wscore::Xpm& xpm, int size) {
  std::vector<unsigned char> out;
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
          sum[0] += w * c.r;
          sum[1] += w * c.g;
          sum[2] += w * c.b;
          sum[3] += w;
        }
      for (int i = 0; i < 3; ++i)
        out.push_back(sum[3] > 0 ? static_cast<unsigned char>(std::lround(sum[i] / sum[3])) : 0);
      out.push_back(static_cast<unsigned char>(std::lround(255 * std::min(1.0, sum[3] / (k * k)))));
    }
  return out;
}

// A BMP image: a BITMAPINFOHEADER of twice the height (colour and mask), the
// BGRA rows bottom-up, then the 1-bit mask rows padded to 32 bits.
std::vector<unsigned char> bmpImage(const std::vector<unsigned char>& rgba, int size) {
  std::vector<unsigned char> out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(size));
  put32(out, static_cast<std::uint32_t>(size * 2));
  put16(out, 1);
  put16(out, 32);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * size + x) * 4]; };
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) out.insert(out.end(), {at(x, y)[2], at(x, y)[1], at(x, y)[0], at(x, y)[3]});
  const int stride = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<unsigned char> row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < size; ++x)
      if (at(x, y)[3] < 128) row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// --- PNG, for the 256 px image (Windows reads them in icons since Vista):
// a BMP of that size would add a quarter of a megabyte to the exe. ---

void putBig32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

std::uint32_t crc32(const unsigned char* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, crc32(out.data() + start, out.size() - start));
}

// Deflate with the fixed codes, runs of a repeated byte as matches at
// distance 1: the filtered rows of a picture of flat cells are mostly runs.
class Deflate {
public:
  void bits(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      if (used_ == 0) out.push_back(0);
      out.back() |= static_cast<unsigned char>(((v >> i) & 1u) << used_);
      used_ = (used_ + 1) % 8;
    }
  }
  // A Huffman code goes most significant bit first.
  void code(std::uint32_t c, int n) {
    for (int i = n - 1; i >= 0; --i) bits((c >> i) & 1u, 1);
  }
  void symbol(int s) {
    if (s < 144) code(0x30 + s, 8);
    else if (s < 256) code(0x190 + s - 144, 9);
    else if (s < 280) code(s - 256, 7);
    else code(0xC0 + s - 280, 8);
  }
  void match(int length) {
    static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length) --i;
    symbol(257 + i);
    bits(static_cast<std::uint32_t>(length - base[i]), extra[i]);
    code(0, 5);  // distance 1
  }
  void compress(const std::vector<unsigned char>& data) {
    bits(1, 1);  // the last block
    bits(1, 2);  // fixed codes
    for (std::size_t i = 0; i < data.size();) {
      std::size_t run = 0;
      if (i > 0)
        while (i + run < data.size() && run < 258 && data[i + run] == data[i - 1]) ++run;
      if (run >= 3) {
        match(static_cast<int>(run));
        i += run;
      } else {
        symbol(data[i++]);
      }
    }
    symbol(256);
  }
  std::vector<unsigned char> out;

private:
  int used_ = 0;
};

std::vector<unsigned char> pngImage(const std::vector<unsigned char>& rgba, int size) {
  const std::size_t stride = static_cast<std::size_t>(size) * 4;
  // Each row filtered by its left neighbour (1), or by the row above (2)
  // where that leaves more zeros.
  std::vector<unsigned char> raw;
  for (int y = 0; y < size; ++y) {
    const unsigned char* row = &rgba[y * stride];
    std::vector<unsigned char> sub(stride), up(stride);
    for (std::size_t i = 0; i < stride; ++i) {
      sub[i] = static_cast<unsigned char>(row[i] - (i >= 4 ? row[i - 4] : 0));
      up[i] = static_cast<unsigned char>(row[i] - (y > 0 ? row[i - stride] : 0));
    }
    const bool useUp = std::count(up.begin(), up.end(), 0) > std::count(sub.begin(), sub.end(), 0);
    raw.push_back(useUp ? 2 : 1);
    const auto& f = useUp ? up : sub;
    raw.insert(raw.end(), f.begin(), f.end());
  }
  Deflate d;
  d.compress(raw);
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  std::vector<unsigned char> zlib{0x78, 0x01};
  zlib.insert(zlib.end(), d.out.begin(), d.out.end());
  putBig32(zlib, (b << 16) | a);

  std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putBig32(header, static_cast<std::uint32_t>(size));
  putBig32(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlib);
  chunk(out, "IEND", {});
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
  for (int s : sizes) images.push_back(s >= 256 ? pngImage(resampled(xpm, s), s) : bmpImage(resampled(xpm, s), s));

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
