// A pulldown menu's list as every real backend keeps it: the items are
// rebuilt when the model's change, but not while the list is open (the
// library holds them then); a change meanwhile is applied once it closes,
// and the choice made in the old list is dropped, since its index counted
// the old items.
#pragma once

#include <cstddef>
#include <string>

#include "toolkit/WSCbase.h"

namespace wsmenu {

class List {
public:
  // The model's items changed: true when the backend may rebuild its list
  // now, false when that waits for the list to close.
  bool itemsChanged();
  void opened() { open_ = true; }
  bool isOpen() const { return open_; }
  // The list closed with item `index` chosen, or none (negative). Returns
  // true when the items changed while it was open: the backend rebuilds
  // them now. Otherwise a chosen item goes to the model (which gates it).
  bool closed(WSCpulldownMenu* m, long index, bool quitting = false);

private:
  bool open_ = false;
  bool stale_ = false;
};

// A menu text with every `mark` doubled: the library's mnemonic or markup
// character shown as written.
template <class String>
String escaped(const String& s, typename String::value_type mark1, typename String::value_type mark2) {
  String out;
  for (auto c : s) {
    if (c == mark1 || c == mark2) out += c;
    out += c;
  }
  return out;
}

}  // namespace wsmenu
