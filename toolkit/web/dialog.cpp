// The dialog as a panel of the page (not blocking the game, movable and
// resizable, with a cancel button) and the read-only text view it holds, an
// element of the page: it scrolls, and its text can be selected and copied.
// The page moves the panel; a size the user gives comes back here and goes
// to the model. The dialog's rules are the shared ones (toolkit/dialog.h).
#include <algorithm>
#include <cmath>

#include "toolkit/dialog.h"
#include "toolkit/fonts.h"
#include "toolkit/screen.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

// The panel is a window of the page, not part of the game's fitted canvas:
// a logical pixel of it is a CSS pixel, whatever the board's zoom.
int panelPx(long logical) { return static_cast<int>(logical); }
long panelLogical(int css) { return css; }

// Lines in the text view, in CSS pixels: a quarter more than the font.
double lineHeight() { return std::round(wsfonts::defaultHeight() * 1.25 * 100) / 100; }

void send(void (*to)(const char*, int, int), const std::string& text) {
  to(text.data(), static_cast<int>(text.size()), encodingOf(text));
}

class DialogPeer;
DialogPeer* thePanel = nullptr;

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
    if (!model->number(WSNvis) || shown_) return;
    shown_ = true;
    // Each time: the board may have moved, the panel changed size.
    if (model->number(WSNdefaultPosition) || !placed_) placeBesideBoard();
    else layOut();
    ws_panel_show(1, 1);
  }

  void raise() override {
    if (loopRunning() && shown_) ws_panel_show(1, 1);
  }

  void rescale() override {
    if (shown_) placeBesideBoard();
  }

  // The client area as it shows, in CSS pixels.
  int clientW() const { return w_; }
  int buttonTop() const { return button_.y; }

  // The user dragged the panel's corner to this client size.
  void userSized(double w, double h) {
    const long lw = std::max<long>(wsdialog::kMinW, std::lround(w)), lh = std::max<long>(wsdialog::kMinH, std::lround(h));
    // The user's width holds even where it covers the board.
    roomW_ = 0;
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
  // The client area at the model's size, never wider than roomW_ (where
  // set) nor larger than the viewport, with the button and the text view in
  // it.
  void layOut();
  void placeBesideBoard();

  bool shown_ = false, placed_ = false;
  int roomW_ = 0;
  int w_ = 0, h_ = 0;
  wsdialog::Box button_{0, 0, 0, 0};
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

  void topLineChanged() override { ws_panel_text_top(static_cast<WSCtextField*>(model)->getTopLine()); }

  // Inside the client area, above the button.
  void fit() {
    const DialogPeer* d = dialogOf(model);
    if (!d) return;
    const wsdialog::Box b = wsdialog::fitChild(
        {panelPx(model->number(WSNx)), panelPx(model->number(WSNy)), panelPx(model->number(WSNwidth)),
         panelPx(model->number(WSNheight))},
        d->clientW(), d->buttonTop(), panelPx);
    ws_panel_text_box(b.x, b.y, b.w, b.h);
    ws_panel_text_font(japaneseFont(wsfonts::defaultHeight()).c_str(), lineHeight());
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

namespace {

// The panel's frame, in whole CSS pixels.
void frame(int& w, int& h) {
  double fw = 0, fh = 0;
  ws_panel_frame(&fw, &fh);
  w = static_cast<int>(std::ceil(fw));
  h = static_cast<int>(std::ceil(fh));
}

}  // namespace

void DialogPeer::layOut() {
  int fw, fh;
  frame(fw, fh);
  int roomX = static_cast<int>(viewportWidth()) - fw;
  if (roomW_ > 0) roomX = std::min(roomX, roomW_);
  w_ = wsdialog::sideOnScreen(model->number(WSNwidth), w_, roomX, panelPx, panelLogical);
  h_ = wsdialog::sideOnScreen(model->number(WSNheight), h_, static_cast<int>(viewportHeight()) - fh, panelPx,
                              panelLogical);
  ws_panel_place(-1, -1, w_, h_);
  button_ = wsdialog::buttonBox(w_, h_, panelPx);
  const std::string label = wsdialog::cancelLabel(model);
  ws_panel_button(label.data(), static_cast<int>(label.size()), encodingOf(label), button_.x, button_.y, button_.w,
                  button_.h);
  for (WSCbase* child : model->getChildren())
    if (child->getClass() == wscore::WidgetClass::textField)
      if (auto* t = static_cast<TextFieldPeer*>(peerOf(child))) t->fit();
}

// Beside the board where the viewport has room for it (narrower than the
// model says, down to half of that, rather than over the board), else where
// it covers the least of it.
void DialogPeer::placeBesideBoard() {
  const Surface* main = mainSurface();
  int fw, fh;
  frame(fw, fh);
  const int gap = panelPx(wsdialog::kBesideGap);
  const long vw = std::lround(viewportWidth()), vh = std::lround(viewportHeight());
  wsscreen::Rect room{0, 0, vw, vh}, game{0, 0, vw, vh};
  int beside = 0;
  if (main) {
    const CssBox b = canvasBox(px(main->windowModel->number(WSNwidth)), px(main->windowModel->number(WSNheight)));
    game = {std::lround(b.x), std::lround(b.y), std::lround(b.w), std::lround(b.h)};
    beside = static_cast<int>(std::max(viewportWidth() - b.x - b.w, b.x)) - gap - fw;
  }
  const int wanted = panelPx(model->number(WSNwidth));
  roomW_ = wanted > beside && beside >= wanted / 2 ? beside : 0;
  layOut();
  long x = 0, y = 0;
  wsscreen::besideWindow(room, game, w_ + fw, h_ + fh, gap, x, y);
  placed_ = true;
  ws_panel_place(static_cast<double>(x), static_cast<double>(y), w_, h_);
}

}  // namespace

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

namespace wspeer {

Peer* makeDialog(WSCbase* w) { return new wsweb::DialogPeer(w); }
Peer* makeTextField(WSCbase* w) { return new wsweb::TextFieldPeer(w); }

}  // namespace wspeer
