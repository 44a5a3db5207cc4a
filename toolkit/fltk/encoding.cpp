// Application strings to UTF-8 for display. The default encoding 21 means the
// strings are Shift-JIS (code page 932); ASCII is the same in both.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "toolkit/text.h"
#include "toolkit/fltk/encoding.h"

namespace wsfltk {
namespace {

std::string fromCp932(const std::string& in) {
  // Opened on the first non-ASCII text only: iconv loads its tables then.
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::string ascii;
    for (unsigned char c : in) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(in.size() * 3 / 2 + 4);
  char buf[1024];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // A byte that is no character (or a cut-off lead byte): show U+FFFD and go on.
    out += "\xEF\xBF\xBD";
    ++src;
    --left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string toDisplay(const std::string& text) {
  if (!wscore::needsCp932(text)) return text;
  return fromCp932(text);
}

}  // namespace wsfltk
