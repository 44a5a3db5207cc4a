// The menu bar and its pulldown menus: each pulldown sits at its own place
// in the bar and opens the list of its items below itself.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <vector>

#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/menu.h"

namespace wsfltk {
namespace {

// --- close requests while a list is open ---
// The open list holds FLTK's grab, and FLTK drops a close request under a
// grab: the window manager's close box (or a logout) would be lost. Such a
// request closes the list instead, and is delivered once the list is gone.

Fl_Window* closeRequested = nullptr;

int holdClose(int event, Fl_Window* win) {
  if (event == FL_CLOSE && Fl::grab() && win != Fl::grab()) {
    closeRequested = win;
    // The list's own way out: Escape.
    Fl::e_keysym = FL_Escape;
    Fl::e_state = 0;
    Fl::handle_(FL_KEYBOARD, Fl::grab());
    return 1;
  }
  return Fl::handle_(event, win);
}

// Opens the list below the menu's title and returns the chosen item, if any.
const Fl_Menu_Item* pullDown(const Fl_Menu_Item* items, Fl_Menu_* title) {
  closeRequested = nullptr;
  Fl::event_dispatch(holdClose);
  const Fl_Menu_Item* picked = items->pulldown(title->x(), title->y(), title->w(), title->h(), nullptr, title);
  Fl::event_dispatch(nullptr);
  if (Fl_Window* win = closeRequested) {
    closeRequested = nullptr;
    Fl::handle_(FL_CLOSE, win);
    return nullptr;
  }
  return picked;
}

// --- menu bar ---

class MenuArea : public Fl_Group {
public:
  explicit MenuArea(WSCbase* m) : Fl_Group(0, 0, 1, 1), model_(m) { end(); }

  void draw() override {
    if (damage() & ~FL_DAMAGE_CHILD) {
      Painter p;
      wslook::drawMenuBar(p, model_, x(), y(), w(), h());
    }
    draw_children();
  }

private:
  WSCbase* model_;
};

class MenuAreaPeer : public Peer {
public:
  explicit MenuAreaPeer(WSCbase* m) : Peer(m), area_(new MenuArea(m)) {}
  Fl_Widget* widget() override { return area_; }
  Fl_Group* container() override { return area_; }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNbackColor) area_->redraw();
  }

private:
  MenuArea* area_;
};

// --- pulldown menus ---

class Pulldown : public Fl_Menu_ {
public:
  explicit Pulldown(WSCpulldownMenu* m) : Fl_Menu_(0, 0, 1, 1), model_(m) {
    box(FL_FLAT_BOX);
    textfont(FL_HELVETICA);
    textsize(defaultFontSize());
    color(palette(0));
    selection_color(fl_rgb_color(0x00, 0x00, 0x80));
  }

  std::string text;

  // Rebuilds the FLTK item list from the model's parsed items. Not while the
  // list is open: it points into this storage.
  void setItems() {
    if (!list_.itemsChanged()) return;
    labels_.clear();
    // Menu labels treat '&' and '@' as markup; show them as written.
    for (const auto& item : model_->getItems()) labels_.push_back(wsmenu::escaped(toDisplay(item.label), '&', '@'));
    items_.assign(labels_.size() + 1, Fl_Menu_Item());
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      Fl_Menu_Item& it = items_[i];
      it = Fl_Menu_Item();
      it.text = labels_[i].c_str();
      it.labelfont_ = FL_HELVETICA;
      it.labelsize_ = static_cast<Fl_Fontsize>(defaultFontSize());
      it.labelcolor_ = FL_FOREGROUND_COLOR;
    }
    menu(items_.data());
  }

  void draw() override {
    Painter p(text);
    wslook::drawPulldownTitle(p, model_, list_.isOpen(), x(), y(), w(), h());
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH: {
        // A locked menu does not even open; choosing is gated in the model too.
        if (!model_->acceptsInput() || labels_.empty()) return 1;
        list_.opened();
        redraw();
        Fl_Widget_Tracker alive(this);
        const Fl_Menu_Item* picked = pullDown(items_.data(), this);
        if (!alive.exists()) return 1;
        const long index = picked ? static_cast<long>(picked - items_.data()) : -1;
        redraw();
        if (list_.closed(model_, index)) setItems();
        return 1;
      }
      case FL_RELEASE:
      case FL_DRAG:
        return 1;
      default:
        return Fl_Menu_::handle(event);
    }
  }

private:
  WSCpulldownMenu* model_;
  std::vector<std::string> labels_;
  std::vector<Fl_Menu_Item> items_;
  wsmenu::List list_;
};

class PulldownPeer : public Peer {
public:
  explicit PulldownPeer(WSCbase* m) : Peer(m), menu_(new Pulldown(static_cast<WSCpulldownMenu*>(m))) {}
  Fl_Widget* widget() override { return menu_; }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNmenuItems: menu_->setItems(); break;
      case WSNlabelString:
        menu_->text = toDisplay(model->text(WSNlabelString));
        menu_->redraw();
        break;
      case WSNdet:
      case WSNforeColor: menu_->redraw(); break;
      default: break;
    }
  }

private:
  Pulldown* menu_;
};

}  // namespace

}  // namespace wsfltk

namespace wspeer {

Peer* makeMenuArea(WSCbase* w) { return new wsfltk::MenuAreaPeer(w); }
Peer* makePulldown(WSCbase* w) { return new wsfltk::PulldownPeer(w); }

}  // namespace wspeer
