// The dialog as a panel of the page (not blocking the game, movable and
// resizable, with a cancel button) and the read-only text view it holds, an
// element of the page: it scrolls, and its text can be selected and copied.
// The page moves the panel; a size the user gives comes back here and goes
// to the model.
#include <algorithm>
#include <cmath>

#include "toolkit/screen.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

// In logical pixels, like everything the model knows.
constexpr int kButtonW = 80, kButtonH = 26, kButtonGap = 8;
constexpr int kMinW = 160, kMinH = 120;
// Between the panel and the board.
constexpr int kBesideGap = 16;

class TextFieldPeer;
class DialogPeer;
DialogPeer* thePanel = nullptr;

void send(void (*to)(const char*, int, int), const std::string& text) {
  to(text.data(), static_cast<int>(text.size()), encodingOf(text));
}

class DialogPeer : public Peer {
public:
  explicit DialogPeer(WSCbase* m) : Peer(m) {
    if (!thePanel) thePanel = this;
  }
  ~DialogPeer() override {
    if (thePanel == this) thePanel = nullptr;
  }

  bool topLevel() const override { return true; }
  bool drawn() const override { return false; }

  void showNow() override {
    if (!model->number(WSNvis)) return;
    if (!shown_) {
      shown_ = true;
      layOut();
      // Each time: the board may have moved, the panel changed size.
      if (model->number(WSNdefaultPosition) || !placed_) placeBesideBoard();
      ws_panel_show(1, 1);
    }
  }

  void raise() override {
    if (loopRunning() && shown_) ws_panel_show(1, 1);
  }

  void rescale() override {
    if (shown_) {
      layOut();
      placeBesideBoard();
    }
  }

  // The client area as it shows, in CSS pixels: the model's size, never
  // larger than the viewport.
  double clientW() const { return w_; }
  double clientH() const { return h_; }
  double buttonTop() const { return h_ - (kButtonH + kButtonGap) * cssScale(); }

  // The user dragged the panel's corner to this client size.
  void userSized(double w, double h) {
    const double k = cssScale();
    const long lw = std::max<long>(kMinW, std::lround(w / k)), lh = std::max<long>(kMinH, std::lround(h / k));
    if (lw == model->number(WSNwidth) && lh == model->number(WSNheight)) return;
    static_cast<WSCdialog*>(model)->userResize(lw, lh);
  }

  void userClosed() { static_cast<WSCdialog*>(model)->userClose(); }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNtitleString: send(ws_panel_title, model->text(WSNtitleString)); break;
      case WSNcancelString: layOut(); break;
      default: break;
    }
  }

  void applyGeometry() override {
    if (loopRunning()) layOut();
  }

  void applyVisible() override {
    if (!model->number(WSNvis)) {
      shown_ = false;
      ws_panel_show(0, 0);
    } else if (loopRunning()) {
      showNow();
    }
  }

private:
  void layOut();
  void placeBesideBoard();

  bool shown_ = false, placed_ = false;
  double w_ = 0, h_ = 0;
};

DialogPeer* dialogOf(const WSCbase* m) {
  Peer* p = m ? peerOf(m->getParent()) : nullptr;
  return p && p->model->getClass() == wscore::WidgetClass::dialog ? static_cast<DialogPeer*>(p) : nullptr;
}

// Lines of text in the Japanese font, scrolled by line; the page's scroll
// bars show where the text does not fit.
class TextFieldPeer : public Peer {
public:
  explicit TextFieldPeer(WSCbase* m) : Peer(m) {}
  bool drawn() const override { return false; }

  void topLineChanged() override {
    ws_panel_text_top(static_cast<WSCtextField*>(model)->getTopLine());
  }
  void rescale() override { fit(); }

  // Inside the client area, above the button.
  void fit() {
    const DialogPeer* d = dialogOf(model);
    if (!d) return;
    const double k = cssScale();
    const double x = model->number(WSNx) * k, y = model->number(WSNy) * k;
    const double w = std::max(1.0, std::min(model->number(WSNwidth) * k, d->clientW() - 2 * x));
    const double h = std::max(1.0, std::min(model->number(WSNheight) * k, d->buttonTop() - kButtonGap * k - y));
    ws_panel_text_box(x, y, w, h);
    const double size = defaultFontHeight() * k;
    ws_panel_text_font(japaneseFont(size).c_str(), std::round(size * 1.25 * 100) / 100);
  }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNlabelString) {
      send(ws_panel_text, model->text(WSNlabelString));
      topLineChanged();
    }
  }
  void applyGeometry() override { fit(); }
  void applyVisible() override {}
};

void DialogPeer::layOut() {
  const double k = cssScale();
  const double bar = ws_panel_bar_height();
  w_ = std::max(1.0, std::min(model->number(WSNwidth) * k, viewportWidth()));
  h_ = std::max(1.0, std::min(model->number(WSNheight) * k, viewportHeight() - bar));
  ws_panel_place(-1, -1, w_, h_);
  const std::string label = model->isSet(WSNcancelString) ? model->text(WSNcancelString) : "Cancel";
  const double bw = kButtonW * k, bh = kButtonH * k;
  ws_panel_button(label.data(), static_cast<int>(label.size()), encodingOf(label), (w_ - bw) / 2, h_ - bh - kButtonGap * k,
                  bw, bh);
  for (WSCbase* child : model->getChildren())
    if (child->getClass() == wscore::WidgetClass::textField)
      if (auto* t = static_cast<TextFieldPeer*>(peerOf(child))) t->fit();
}

// Beside the board where the viewport has room for it, else where it covers
// the least of it.
void DialogPeer::placeBesideBoard() {
  const Surface* main = mainSurface();
  const Peer* board = main ? peerOf(main->windowModel) : nullptr;
  const double bar = ws_panel_bar_height();
  const long vw = std::lround(viewportWidth()), vh = std::lround(viewportHeight());
  wsscreen::Rect room{0, 0, vw, vh}, game{0, 0, vw, vh};
  if (board) {
    const CssBox b = canvasBox(px(board->model->number(WSNwidth)), px(board->model->number(WSNheight)));
    game = {std::lround(b.x), std::lround(b.y), std::lround(b.w), std::lround(b.h)};
  }
  long x = 0, y = 0;
  wsscreen::besideWindow(room, game, std::lround(w_), std::lround(h_ + bar), std::lround(kBesideGap * cssScale()), x,
                         y);
  placed_ = true;
  ws_panel_place(static_cast<double>(x), static_cast<double>(y), w_, h_);
}

}  // namespace

Peer* makeDialog(WSCbase* w) { return new DialogPeer(w); }
Peer* makeTextField(WSCbase* w) { return new TextFieldPeer(w); }

void panelResized(double w, double h) {
  if (thePanel) thePanel->userSized(w, h);
}
void panelClosed() {
  if (thePanel) thePanel->userClosed();
}
void panelScrolled(long line) {
  if (!thePanel) return;
  for (WSCbase* child : thePanel->model->getChildren())
    if (child->getClass() == wscore::WidgetClass::textField) static_cast<WSCtextField*>(child)->userScrolled(line);
}

}  // namespace wsweb
