// Fonts: the font table's heights are logical pixel sizes, scaled for the
// screen; its face name is resolved through fontconfig to a font that really
// has Japanese glyphs.
#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <string>

#include "toolkit/WSDappDev.h"
#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

// Kana, kanji and the full-width punctuation the dialog's texts use.
constexpr FcChar32 kJapaneseSample[] = {0x3042, 0x30A2, 0x6F22, 0x5B57, 0x904A, 0x3002,
                                        0x300C, 0x300D, 0x30FC, 0xFF1C, 0xFF1E};

bool coversJapanese(FcPattern* font) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  for (FcChar32 c : kJapaneseSample)
    if (!FcCharSetHasChar(cs, c)) return false;
  return true;
}

// The face asked for if fontconfig knows a font of it with Japanese glyphs;
// otherwise the best Japanese font it offers (a face such as "ＭＳ ゴシック"
// is usually absent and would fall back to a Latin-only sans).
std::string resolveFamily(const std::string& face) {
  std::string family;
  if (!FcInit()) return family;
  FcPattern* pat = FcPatternCreate();
  if (!face.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  if (FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result)) {
    for (int i = 0; i < set->nfont && family.empty(); ++i) {
      FcChar8* name = nullptr;
      if (coversJapanese(set->fonts[i]) && FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  return family;
}

}  // namespace

int defaultFontSize() {
  const auto& fonts = wscore::fonts();
  const int height = fonts.empty() || fonts[0].height < 6 || fonts[0].height > 96 ? 13 : fonts[0].height;
  return px(height);
}

Fl_Font japaneseFont() {
  // FLTK keeps the name's pointer; the leading blank means "regular style".
  static std::string name;
  static Fl_Font font = FL_HELVETICA;
  static bool resolved = false;
  if (!resolved) {
    resolved = true;
    const auto& fonts = wscore::fonts();
    const std::string family = resolveFamily(fonts.empty() ? std::string() : fonts[0].face);
    if (!family.empty()) {
      name = " " + family;
      font = FL_FREE_FONT;
      Fl::set_font(font, name.c_str());
    }
  }
  return font;
}

}  // namespace wsfltk
