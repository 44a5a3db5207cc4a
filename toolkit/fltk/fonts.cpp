// Fonts: the font table's heights are logical pixel sizes, scaled for the
// screen; its face name is resolved through fontconfig to a font that really
// has Japanese glyphs.
#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <string>

#include "toolkit/fonts.h"
#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

bool coversJapanese(FcPattern* font) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  for (std::size_t i = 0; i < wsfonts::kJapaneseSampleSize; ++i)
    if (!FcCharSetHasChar(cs, static_cast<FcChar32>(wsfonts::kJapaneseSample[i]))) return false;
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

int defaultFontSize() { return px(wsfonts::defaultHeight()); }

Fl_Font japaneseFont() {
  // FLTK keeps the name's pointer; the leading blank means "regular style".
  static std::string name;
  static Fl_Font font = FL_HELVETICA;
  static bool resolved = false;
  if (!resolved) {
    resolved = true;
    const std::string family = resolveFamily(wsfonts::defaultFace());
    if (!family.empty()) {
      name = " " + family;
      font = FL_FREE_FONT;
      Fl::set_font(font, name.c_str());
    }
  }
  return font;
}

}  // namespace wsfltk
