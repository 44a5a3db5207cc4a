// The menu bar and its pulldown menus, drawn on the canvas like every
// widget; a press on a pulldown opens its items as a list in the page below
// it, which closes on a choice, a press outside it or Escape.
#include "toolkit/fonts.h"
#include "toolkit/menu.h"
#include "toolkit/surface.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

// --- menu bar ---

using MenuAreaPeer = wssurface::MenuBarPeer<Peer, Canvas, Painter>;

// --- pulldown menus ---

class PulldownPeer;
// The page shows one list at a time.
PulldownPeer* openMenu = nullptr;
int nextId = 1;

class PulldownPeer : public Peer {
public:
  explicit PulldownPeer(WSCbase* m) : Peer(m), id_(nextId++) {}
  ~PulldownPeer() override {
    if (openMenu == this) {
      openMenu = nullptr;
      ws_menu_close();
    }
  }

  void paint(Canvas& c) override {
    Painter p(c, text_);
    wslook::drawPulldownTitle(p, model, list_.isOpen(), rect.left, rect.top, width(), height());
  }

  // A locked menu does not even open; choosing is gated in the model too.
  bool press() override {
    auto* m = static_cast<WSCpulldownMenu*>(model);
    if (!m->acceptsInput() || m->getItems().empty() || list_.isOpen()) return false;
    if (openMenu) openMenu->closed(-1);
    // The list holds the items as they are now (toolkit/menu.h).
    std::string items;
    for (const auto& item : m->getItems()) {
      if (!items.empty()) items += '\n';
      items += toDisplay(item.label);
    }
    list_.opened();
    openMenu = this;
    invalidate();
    const std::string font = labelFont(wsfonts::defaultHeight() * cssScale());
    ws_menu_open(id_, rect.left, rect.top, width(), height(), items.data(), static_cast<int>(items.size()),
                 encodingOf(items), font.c_str());
    return false;
  }

  // The page closed the list: on a choice (its index) or not (-1).
  void closed(long index) {
    if (openMenu != this) return;
    openMenu = nullptr;
    invalidate();
    // The page builds the list anew at each opening: nothing to rebuild.
    list_.closed(static_cast<WSCpulldownMenu*>(model), index, quitting());
  }

  int id() const { return id_; }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNmenuItems) list_.itemsChanged();
    if (id == WSNlabelString) text_ = toDisplay(model->text(WSNlabelString));
    if (wssurface::titleShows(id)) invalidate();
  }

private:
  const int id_;
  std::string text_;
  wsmenu::List list_;
};

}  // namespace

void menuClosed(int id, int index) {
  if (openMenu && openMenu->id() == id) openMenu->closed(index);
}

}  // namespace wsweb

namespace wspeer {

Peer* makeMenuArea(WSCbase* w) { return new wsweb::MenuAreaPeer(w); }
Peer* makePulldown(WSCbase* w) { return new wsweb::PulldownPeer(w); }

}  // namespace wspeer
