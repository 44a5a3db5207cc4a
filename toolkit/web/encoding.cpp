// Text for the page: the browser's own decoder turns Shift-JIS (its
// "shift_jis" is code page 932) and UTF-8 into its strings, so the backend
// carries no conversion table of its own; it only says which each string is.
#include "toolkit/text.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {

int encodingOf(const std::string& text) { return wscore::needsCp932(text) ? 1 : 0; }

std::string toDisplay(const std::string& text) { return text; }

}  // namespace wsweb
