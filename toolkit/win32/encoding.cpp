// Application strings to UTF-16 for display. The default encoding 21 means
// the strings are Shift-JIS, code page 932 (toolkit/text.h decides which
// need converting); the font table's face names are UTF-8.
#include "toolkit/text.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {
namespace {

std::wstring convert(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) {
    // No such code page here: ASCII at least, '?' for the rest.
    std::wstring ascii;
    for (unsigned char c : text) ascii += c < 0x80 ? static_cast<wchar_t>(c) : L'?';
    return ascii;
  }
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

}  // namespace

std::wstring toDisplay(const std::string& text) { return convert(wscore::needsCp932(text) ? 932 : CP_UTF8, text); }

std::wstring fromUtf8(const std::string& text) { return convert(CP_UTF8, text); }

}  // namespace wswin32
