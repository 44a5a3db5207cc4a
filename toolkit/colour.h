// Colours as the model holds them, and the whole numbers that colour and menu
// texts carry. Needs nothing but the C++ library, so build tools compile it too.
#pragma once

#include <string>

namespace wscore {

struct Colour {
  bool valid = false;
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const Colour& o) const { return valid == o.valid && r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Colour& o) const { return !(*this == o); }
};
// "#rrggbb" or a palette name ("DEF0" ... "DEF15"); anything else is invalid.
Colour parseColour(const char* text);

// A decimal number with nothing but spaces around it, in the range of long.
bool parseWholeNumber(const std::string& s, long* out);

}  // namespace wscore
