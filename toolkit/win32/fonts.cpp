// Fonts. The widgets' texts (no widget sets a font) are in the system's
// own proportional face, that of its message boxes (Segoe UI on Windows 10
// and 11), at the Linux build's size, smoothed as the system smooths text
// (ClearType where it is on). The About texts are in the font table's
// entry: a LOGFONT record, used as it stands (height scaled with the
// desktop); where the table's face (MS Gothic) is missing, a Japanese font
// that exists takes its place: one that really has the glyphs of the About
// texts, so that no text shows as boxes.
#include <cstdlib>
#include <vector>

#include "toolkit/WSDappDev.h"
#include "toolkit/fonts.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {
namespace {

// Japanese faces of Windows, tried after the table's own: its English name,
// then the Japanese fonts of later systems. Outside Japan most come with the
// optional Japanese font package; the UI faces come with every Windows 10.
const wchar_t* const kFallbacks[] = {L"MS Gothic",    L"Meiryo",        L"Yu Gothic",
                                     L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI"};

// Made fonts by their height in device pixels: a window at another scale
// has fonts of its own.
struct Made {
  int height;
  HFONT font;
};
std::vector<Made> widgets, texts;
std::wstring face;
bool faceResolved = false;

LOGFONTW tableLogfont(int height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const auto& fonts = wscore::fonts();
  if (!fonts.empty()) {
    const wscore::FontSpec& f = fonts[0];
    lf.lfWidth = f.numbers[1];
    lf.lfEscapement = f.numbers[2];
    lf.lfOrientation = f.numbers[3];
    lf.lfWeight = f.weight;
    lf.lfItalic = static_cast<BYTE>(f.numbers[5]);
    lf.lfUnderline = static_cast<BYTE>(f.numbers[6]);
    lf.lfStrikeOut = static_cast<BYTE>(f.numbers[7]);
    lf.lfCharSet = static_cast<BYTE>(f.charset);
    lf.lfOutPrecision = static_cast<BYTE>(f.numbers[9]);
    lf.lfClipPrecision = static_cast<BYTE>(f.numbers[10]);
    lf.lfQuality = static_cast<BYTE>(f.numbers[11]);
    lf.lfPitchAndFamily = static_cast<BYTE>(f.numbers[12]);
  }
  return lf;
}

void setFace(LOGFONTW& lf, const std::wstring& name) {
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
  name.copy(lf.lfFaceName, n);
  lf.lfFaceName[n] = L'\0';
}

int CALLBACK anyFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Whether the system has a font family of this name.
bool exists(HDC dc, const std::wstring& name) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  setFace(lf, name);
  bool found = false;
  EnumFontFamiliesExW(dc, &lf, anyFamily, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Whether the font the mapper gives for this face has every sample glyph.
bool coversJapanese(HDC dc, const std::wstring& name) {
  LOGFONTW lf = tableLogfont(16);
  setFace(lf, name);
  HFONT f = CreateFontIndirectW(&lf);
  if (!f) return false;
  HGDIOBJ old = SelectObject(dc, f);
  // The sample lies in the Basic Multilingual Plane: one UTF-16 unit each.
  std::wstring sample;
  for (std::size_t i = 0; i < wsfonts::kJapaneseSampleSize; ++i)
    sample += static_cast<wchar_t>(wsfonts::kJapaneseSample[i]);
  std::vector<WORD> glyphs(sample.size());
  const int n = static_cast<int>(sample.size());
  bool ok = GetGlyphIndicesW(dc, sample.c_str(), n, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
            static_cast<DWORD>(n);
  for (int i = 0; ok && i < n; ++i) ok = glyphs[i] != 0xFFFF;
  SelectObject(dc, old);
  DeleteObject(f);
  return ok;
}

struct Search {
  HDC dc;
  std::wstring found;
};

// Every family with the Shift-JIS character set, until one covers the texts.
// Vertical-writing faces ("@...") are left out.
int CALLBACK japaneseFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  const std::wstring name = lf->lfFaceName;
  if (name.empty() || name[0] == L'@' || !coversJapanese(s->dc, name)) return 1;
  s->found = name;
  return 0;
}

std::wstring resolveFace() {
  const std::string table = wsfonts::defaultFace();
  const std::wstring wanted = table.empty() ? std::wstring(L"MS Gothic") : fromUtf8(table);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return wanted;
  std::wstring chosen;
  if (exists(dc, wanted) && coversJapanese(dc, wanted)) chosen = wanted;
  for (const wchar_t* name : kFallbacks)
    if (chosen.empty() && exists(dc, name) && coversJapanese(dc, name)) chosen = name;
  if (chosen.empty()) {
    LOGFONTW lf{};
    lf.lfCharSet = SHIFTJIS_CHARSET;
    Search s{dc, std::wstring()};
    EnumFontFamiliesExW(dc, &lf, japaneseFamily, reinterpret_cast<LPARAM>(&s), 0);
    chosen = s.found;
  }
  DeleteDC(dc);
  // Nothing with the glyphs: the table's face, for the mapper's own choice.
  return chosen.empty() ? wanted : chosen;
}

}  // namespace

const std::wstring& fontFace() {
  if (!faceResolved) {
    faceResolved = true;
    face = resolveFace();
  }
  return face;
}

namespace {

HFONT made(std::vector<Made>& list, int height, const LOGFONTW& lf) {
  HFONT f = CreateFontIndirectW(&lf);
  if (!f) f = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  list.push_back({height, f});
  return f;
}

HFONT find(const std::vector<Made>& list, int height) {
  for (const Made& m : list)
    if (m.height == height) return m.font;
  return nullptr;
}

}  // namespace

HFONT textFont(const Scale& s) {
  const int height = s.px(wsfonts::defaultHeight());
  if (HFONT f = find(texts, height)) return f;
  LOGFONTW lf = tableLogfont(height);
  setFace(lf, fontFace());
  return made(texts, height, lf);
}

HFONT widgetFont(const Scale& s) {
  const int height = s.px(wsfonts::defaultHeight());
  if (HFONT f = find(widgets, height)) return f;
  LOGFONTW lf{};
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0) && m.lfMessageFont.lfFaceName[0])
    setFace(lf, m.lfMessageFont.lfFaceName);
  else
    setFace(lf, L"Segoe UI");
  // A negative height is the em, which is what the Linux build's size is.
  lf.lfHeight = -height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  return made(widgets, height, lf);
}

void dropFonts() {
  for (std::vector<Made>* list : {&widgets, &texts}) {
    for (const Made& m : *list)
      if (m.font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(m.font);
    list->clear();
  }
}

}  // namespace wswin32
