// What both real backends decide about an application string before their
// library converts it for display.
#pragma once

#include <string>

namespace wscore {

// True where the string must be converted from Shift-JIS (code page 932):
// the default encoding says the application's strings are Shift-JIS and the
// string is not plain ASCII, which is the same in both.
bool needsCp932(const std::string& text);

}  // namespace wscore
