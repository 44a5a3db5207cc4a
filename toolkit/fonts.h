// What every real backend reads from the font table before its library
// makes a font: the default font's height and face, and the glyphs that
// tell a font with Japanese from one without.
#pragma once

#include <cstddef>
#include <string>

namespace wsfonts {

// The font table's first entry's height in logical pixels (the toolkit's
// default font); 13 where the table has none or one outside 6..96.
int defaultHeight();
// Its face name in UTF-8, empty where the table has none.
std::string defaultFace();

// Kana, kanji and the full-width punctuation of the About texts: a font
// that has all of them shows those texts without boxes.
extern const char32_t kJapaneseSample[];
extern const std::size_t kJapaneseSampleSize;

}  // namespace wsfonts
