// The menu bar and its pulldown menus, drawn on the canvas like every
// widget; a press on a pulldown opens its items as a list in the page below
// it, which closes on a choice, a press outside it or Escape.
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

// --- menu bar ---

class MenuAreaPeer : public Peer {
public:
  explicit MenuAreaPeer(WSCbase* m) : Peer(m) {}

  void paint(Canvas& c) override {
    const int x = rect.left, y = rect.top, w = rect.right - rect.left, h = rect.bottom - rect.top;
    c.fill(x, y, w, h, wslook::backgroundOf(model));
    // A thin raised edge, as menu bars have: one logical pixel, scaled.
    const int t = px(1);
    c.fill(x, y, w, t, wslook::highlightColour());
    c.fill(x, y + h - t, w, t, wslook::shadowColour());
  }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNbackColor) invalidate();
  }
};

// --- pulldown menus ---

class PulldownPeer;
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
    const int x = rect.left, y = rect.top, w = rect.right - rect.left, h = rect.bottom - rect.top;
    c.fill(x, y, w, h, wslook::backgroundOf(model->getParent()));
    if (openMenu == this) drawBevel(c, x, y, w, h, false, 1);
    drawText(c, model->text(WSNlabelString), x + px(2), y + px(1), w - 2 * px(2), h - 2 * px(1), 2, 3,
             wslook::textColourOf(model));
  }

  // A locked menu does not even open; choosing is gated in the model too.
  bool press() override {
    auto* m = static_cast<WSCpulldownMenu*>(model);
    if (!m->acceptsInput() || m->getItems().empty() || openMenu == this) return false;
    if (openMenu) openMenu->closed(-1);
    std::string items;
    for (const auto& item : m->getItems()) {
      if (!items.empty()) items += '\n';
      items += item.label;
    }
    openMenu = this;
    invalidate();
    const std::string font = labelFont(defaultFontHeight() * cssScale());
    ws_menu_open(id_, rect.left, rect.top, width(), height(), items.data(), static_cast<int>(items.size()),
                 encodingOf(items), font.c_str());
    return false;
  }

  // The page closed the list: on a choice (its index) or not (-1).
  void closed(int index) {
    if (openMenu != this) return;
    openMenu = nullptr;
    invalidate();
    if (index >= 0 && !quitting()) static_cast<WSCpulldownMenu*>(model)->userChoose(static_cast<std::size_t>(index));
  }

  int id() const { return id_; }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNmenuItems:
        // The open list no longer says what the model holds.
        if (openMenu == this) {
          ws_menu_close();
          closed(-1);
        }
        break;
      case WSNlabelString:
      case WSNdet:
      case WSNforeColor: invalidate(); break;
      default: break;
    }
  }

private:
  const int id_;
};

}  // namespace

Peer* makeMenuArea(WSCbase* w) { return new MenuAreaPeer(w); }
Peer* makePulldown(WSCbase* w) { return new PulldownPeer(w); }

void menuClosed(int id, int index) {
  if (openMenu && openMenu->id() == id) openMenu->closed(index);
}

}  // namespace wsweb
