// The menu bar and its pulldown menus, drawn in the main window like every
// widget; each pulldown opens its items as a Win32 popup menu below itself.
#include "toolkit/WSDappDev.h"
#include "toolkit/menu.h"
#include "toolkit/surface.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {
namespace {

// --- menu bar ---

using MenuAreaPeer = wssurface::MenuBarPeer<Peer, Canvas, Painter>;

// --- pulldown menus ---

class PulldownPeer : public Peer {
public:
  explicit PulldownPeer(WSCbase* m) : Peer(m) {}
  ~PulldownPeer() override {
    if (menu_) DestroyMenu(menu_);
  }

  void paint(Canvas& c) override {
    Painter p(c, text_);
    wslook::drawPulldownTitle(p, model, list_.isOpen(), rect.left, rect.top, width(), height());
  }

  // A locked menu does not even open; choosing is gated in the model too.
  void press(int, int) override {
    auto* m = static_cast<WSCpulldownMenu*>(model);
    if (!m->acceptsInput() || !menu_ || list_.isOpen()) return;
    Surface* s = surface();
    HWND hwnd = s ? s->hwnd : nullptr;
    if (!hwnd) return;
    // The list takes the mouse from here.
    ReleaseCapture();
    list_.opened();
    invalidate();
    UpdateWindow(hwnd);
    POINT below{rect.left, rect.bottom};
    ClientToScreen(hwnd, &below);
    RECT title = rect;
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&title), 2);
    TPMPARAMS keepClear{};
    keepClear.cbSize = sizeof keepClear;
    keepClear.rcExclude = title;
    // A popup menu closes on a click elsewhere only if its owner is in front.
    SetForegroundWindow(hwnd);
    const UINT picked = static_cast<UINT>(TrackPopupMenuEx(
        menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_VERTICAL, below.x, below.y,
        hwnd, &keepClear));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    invalidate();
    if (list_.closed(m, static_cast<long>(picked) - 1, quitting())) setItems();
  }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNmenuItems) setItems();
    if (id == WSNlabelString) text_ = toDisplay(model->text(WSNlabelString));
    if (wssurface::titleShows(id)) invalidate();
  }

private:
  // Rebuilds the popup menu from the model's parsed items; item i has the
  // command i + 1. Not while the list is open.
  void setItems() {
    if (!list_.itemsChanged()) return;
    if (menu_) DestroyMenu(menu_);
    menu_ = nullptr;
    const auto& items = static_cast<WSCpulldownMenu*>(model)->getItems();
    if (items.empty()) return;
    menu_ = CreatePopupMenu();
    if (!menu_) return;
    UINT id = 1;
    for (const auto& item : items) {
      // '&' marks a mnemonic in menu texts; show it as written.
      const std::wstring label = wsmenu::escaped(toDisplay(item.label), L'&', L'&');
      AppendMenuW(menu_, MF_STRING, id++, label.c_str());
    }
  }

  std::wstring text_;
  HMENU menu_ = nullptr;
  wsmenu::List list_;
};

}  // namespace

}  // namespace wswin32

namespace wspeer {

Peer* makeMenuArea(WSCbase* w) { return new wswin32::MenuAreaPeer(w); }
Peer* makePulldown(WSCbase* w) { return new wswin32::PulldownPeer(w); }

}  // namespace wspeer
