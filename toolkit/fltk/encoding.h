// Application strings to UTF-8 for display (see encoding.cpp).
#pragma once

#include <string>

namespace wsfltk {

// An application string as UTF-8 for display: Shift-JIS is converted when the
// default encoding says so; ASCII passes unchanged; a byte that is no
// character shows as U+FFFD.
std::string toDisplay(const std::string& text);

}  // namespace wsfltk
