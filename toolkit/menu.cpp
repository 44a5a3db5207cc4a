// The pulldown list's rule (menu.h).
#include "toolkit/menu.h"

namespace wsmenu {

bool List::itemsChanged() {
  if (!open_) return true;
  stale_ = true;
  return false;
}

bool List::closed(WSCpulldownMenu* m, long index, bool quitting) {
  // Cleared before userChoose, so if the choice itself changes the items, itemsChanged lets them
  // be rebuilt at once.
  open_ = false;
  if (stale_) {
    stale_ = false;
    return true;
  }
  if (index >= 0 && !quitting) m->userChoose(static_cast<std::size_t>(index));
  return false;
}

}  // namespace wsmenu
