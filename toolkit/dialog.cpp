// The dialog's rules (dialog.h).
#include "toolkit/dialog.h"

#include <algorithm>

namespace wsdialog {

std::string cancelLabel(const WSCbase* dialog) {
  return dialog->isSet(WSNcancelString) ? dialog->text(WSNcancelString) : std::string("Cancel");
}

Box buttonBox(int w, int h, const Px& px) {
  const int bw = px(kButtonW), bh = px(kButtonH);
  return {(w - bw) / 2, h - bh - px(kButtonGap), bw, bh};
}

Box fitChild(Box c, int clientW, int buttonTop, const Px& px) {
  // The left margin is reserved again on the right, so x 10 in 300 units allows at most 280; max
  // is applied last because that room can be negative.
  c.w = std::max(1, std::min(c.w, clientW - 2 * c.x));
  c.h = std::max(1, std::min(c.h, buttonTop - px(kButtonGap) - c.y));
  return c;
}

int sideOnScreen(long model, int now, int room, const Px& px, const Logical& logical) {
  // At scale 1.5 with nearest rounding, 151 units read back as 101, which px would turn into 152;
  // keeping now avoids that jump.
  const int units = now > 0 && logical(now) == model ? now : px(model);
  return std::max(1, std::min(units, room));
}

}  // namespace wsdialog
