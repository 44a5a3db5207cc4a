// The About dialog's procedures and its two texts.
#pragma once

#include "toolkit/ws.h"

// Shift-JIS, lines joined by single line feeds, ending with "[EOF]" and no line
// feed; generated at build time from ui/about_quintap.txt and ui/about_widestudio.txt.
extern const char about_text_quintap[];
extern const char about_text_widestudio[];

namespace quintap {

// "About..." menu: shows the chosen text from its first line in the dialog.
void about(WSCbase* object);
// Dialog resized: keeps the text field filling it.
void about_resize(WSCbase* object);

}  // namespace quintap
