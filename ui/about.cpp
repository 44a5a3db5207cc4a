// The "About..." menu's procedure: puts the chosen text into the dialog and shows it.
#include "ui/about.h"

#include "ui/newwin000.h"

namespace quintap {

void about(WSCbase*) {
  WSCstring text;
  long v = newpull_about->getValue();
  if (v == 1) text = about_text_quintap;
  if (v == 2) text = about_text_widestudio;
  newtext_about->setProperty(WSNlabelString, WSCvariant(text));
  // A new choice must not open where the reader left the last one.
  newtext_about->setTopLine(0);
  newdial_about->popup();
}

static WSCfunctionRegister op WS_REGISTER("about", about);

}  // namespace quintap
