// The About dialog's resize procedure: the text field follows the dialog's size,
// less room for the margins and the Close button.
#include "ui/about.h"

#include "ui/newwin000.h"

namespace quintap {

void about_resize(WSCbase* object) {
  long w = object->getProperty(WSNwidth);
  long h = object->getProperty(WSNheight);
  if (w > 20) w -= 20;
  if (h > 65) h -= 65;
  newtext_about->setProperty(WSNwidth, WSCvariant(w));
  newtext_about->setProperty(WSNheight, WSCvariant(h));
}

static WSCfunctionRegister op WS_REGISTER("about_resize", about_resize);

}  // namespace quintap
