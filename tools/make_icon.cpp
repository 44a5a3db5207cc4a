// Build-time tool: turns the hand-drawn XPM icon into the PNG the icon theme wants,
// so that installing needs no image library. It reads the XPM subset we write
// (one character per pixel, colours "#rrggbb" or None) and writes an indexed PNG
// whose palette is the XPM's, with None as the one transparent entry.
// Usage: make_icon input.xpm output.png
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::cerr << "make_icon: " << what << "\n";
  std::exit(1);
}

// The quoted strings of the file, in order; comments and C syntax around them are ignored.
std::vector<std::string> xpmStrings(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) fail("unterminated comment");
      i = end + 2;
    } else if (text[i] == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) fail("unterminated string");
      out.push_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      ++i;
    }
  }
  return out;
}

struct Rgba { uint8_t r, g, b, a; };

Rgba parseColour(const std::string& spec) {
  if (spec == "None" || spec == "none") return {0, 0, 0, 0};
  if (spec.size() != 7 || spec[0] != '#') fail("colour must be #rrggbb or None: " + spec);
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = spec[i];
    unsigned d = (c >= '0' && c <= '9') ? c - '0'
               : (c >= 'a' && c <= 'f') ? c - 'a' + 10
               : (c >= 'A' && c <= 'F') ? c - 'A' + 10
               : 16;
    if (d == 16) fail("bad hex digit in " + spec);
    v = v * 16 + d;
  }
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
}

uint32_t crc32(const std::vector<uint8_t>& data, size_t from) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  uint32_t c = 0xffffffffu;
  for (size_t i = from; i < data.size(); ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
  put32(png, uint32_t(body.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  put32(png, crc32(png, start));
}

// A zlib stream of stored (uncompressed) deflate blocks: a 32 x 32 icon is
// about a kilobyte either way, and this keeps the tool free of zlib.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t n = std::min<size_t>(raw.size() - pos, 65535);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fail("usage: make_icon input.xpm output.png");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) fail(std::string("cannot read ") + argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> s = xpmStrings(text.str());
  if (s.empty()) fail("no XPM header");

  int width = 0, height = 0, colours = 0, cpp = 0;
  if (std::sscanf(s[0].c_str(), "%d %d %d %d", &width, &height, &colours, &cpp) != 4)
    fail("bad XPM header: " + s[0]);
  if (cpp != 1) fail("only one character per pixel is supported");
  if (width < 1 || height < 1 || width > 1024 || height > 1024) fail("unreasonable size");
  if (colours < 1 || colours > 256) fail("an indexed PNG holds at most 256 colours");
  if (s.size() != size_t(1 + colours + height)) fail("wrong number of colour or pixel lines");

  std::map<char, uint8_t> index;
  std::vector<Rgba> palette;
  for (int i = 0; i < colours; ++i) {
    const std::string& line = s[1 + i];
    size_t c = line.find(" c ", 1);
    if (line.size() < 4 || c != 1) fail("colour line needs the form 'X c #rrggbb': " + line);
    if (index.count(line[0])) fail("colour character used twice: " + line);
    index[line[0]] = uint8_t(i);
    palette.push_back(parseColour(line.substr(4)));
  }

  // Each scanline is filter type 0 followed by one palette index per pixel.
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    const std::string& row = s[1 + colours + y];
    if (int(row.size()) != width) fail("pixel line " + std::to_string(y) + " is not " + std::to_string(width) + " wide");
    raw.push_back(0);
    for (char ch : row) {
      auto it = index.find(ch);
      if (it == index.end()) fail(std::string("pixel uses an undefined colour '") + ch + "'");
      raw.push_back(it->second);
    }
  }

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, uint32_t(width));
  put32(ihdr, uint32_t(height));
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8-bit indices, palette, no interlace
  chunk(png, "IHDR", ihdr);
  std::vector<uint8_t> plte, trns;
  bool transparent = false;
  for (const Rgba& p : palette) {
    plte.insert(plte.end(), {p.r, p.g, p.b});
    trns.push_back(p.a);
    transparent = transparent || p.a != 255;
  }
  chunk(png, "PLTE", plte);
  if (transparent) chunk(png, "tRNS", trns);
  chunk(png, "IDAT", zlibStored(raw));
  chunk(png, "IEND", {});

  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  if (!out) fail(std::string("cannot write ") + argv[2]);
  return 0;
}
