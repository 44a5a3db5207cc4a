// Conversions between the kinds a property value may take.
#include "WSCvariant.h"

#include <cerrno>
#include <cstdlib>

// Reads a property value as a number or as text, whichever kind it was stored as; a value never
// given reads as 0 or as empty text.
long WSCvariant::getLong() const {
  switch (kind_) {
    case Kind::number:
      return num_;
    case Kind::string: {
      errno = 0;
      char* end = nullptr;
      long v = std::strtol(text_.c_str(), &end, 10);
      // Trailing characters are ignored, so "12px" gives 12, while an out-of-range number gives 0
      // instead of strtol's clamped limit.
      if (end == text_.c_str() || errno == ERANGE) return 0;
      return v;
    }
    case Kind::none:
      break;
  }
  return 0;
}

std::string WSCvariant::getString() const {
  switch (kind_) {
    case Kind::string:
      return text_;
    case Kind::number:
      return std::to_string(num_);
    case Kind::none:
      break;
  }
  return std::string();
}

WSCstring::WSCstring(const WSCvariant& v, long /*encoding*/) : text_(v.getString()) {}
