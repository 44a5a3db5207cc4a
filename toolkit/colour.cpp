// The toolkit's default palette and the reading of colour names.
#include "colour.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace wscore {

namespace {

constexpr const char* kPalette[16] = {
    "#d6d6d6",  // DEF0  widget face
    "#000000",  // DEF1  text
    "#ffffff",  // DEF2
    "#808080",  // DEF3  shadow
    "#f4f4f4",  // DEF4  highlight
    "#ff0000",  // DEF5
    "#00ff00",  // DEF6
    "#0000ff",  // DEF7
    "#ffff00",  // DEF8
    "#00ffff",  // DEF9
    "#ff00ff",  // DEF10
    "#ffffff",  // DEF11 blink
    "#9a9a9a",  // DEF12 inactive text
    "#000000",  // DEF13 button text
    "#404040",  // DEF14
    "#e8e8e8",  // DEF15
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool parseWholeNumber(const std::string& s, long* out) {
  const char* begin = s.c_str();
  while (*begin == ' ') ++begin;
  if (*begin == '\0') return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(begin, &end, 10);
  while (*end == ' ') ++end;
  if (*end != '\0' || errno == ERANGE) return false;
  *out = v;
  return true;
}

Colour parseColour(const char* text) {
  Colour c;
  if (!text) return c;
  if (std::strncmp(text, "DEF", 3) == 0) {
    long idx;
    if (!parseWholeNumber(text + 3, &idx) || idx < 0 || idx > 15 || text[3] == ' ') return c;
    text = kPalette[idx];
  }
  if (std::strlen(text) != 7 || text[0] != '#') return c;
  int d[6];
  for (int i = 0; i < 6; ++i)
    if ((d[i] = hexDigit(text[i + 1])) < 0) return c;
  c.valid = true;
  c.r = static_cast<unsigned char>(d[0] * 16 + d[1]);
  c.g = static_cast<unsigned char>(d[2] * 16 + d[3]);
  c.b = static_cast<unsigned char>(d[4] * 16 + d[5]);
  return c;
}

}  // namespace wscore
