// The dialog (its own resizable, non-blocking window with a cancel button)
// and the read-only text field it holds.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "toolkit/dialog.h"
#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/screen.h"

namespace wsfltk {
namespace {

using namespace wsdialog;

// --- dialog window ---

class DialogWindow : public Fl_Double_Window {
public:
  DialogWindow(WSCdialog* m, int w, int h) : Fl_Double_Window(w, h), model_(m) {
    end();
    callback(closed, this);
    cancel_ = new Fl_Button(0, 0, 1, 1);
    cancel_->labelsize(static_cast<Fl_Fontsize>(defaultFontSize()));
    cancel_->callback(cancelled, this);
    // The keyboard goes to the text, which scrolls with it. A focused button
    // would also ask FLTK 1.3 for its visible-focus option, which makes it
    // read and rewrite its options files (/etc/fltk, ~/.fltk): the game
    // keeps no file.
    cancel_->clear_visible_focus();
    add(cancel_);
    placeButton();
    allowResizing();
  }

  void setCancelLabel(const std::string& utf8) { cancel_->copy_label(utf8.c_str()); }

  // Sizes from the model are applied here too; only the user's are reported.
  void resizeFromModel(int X, int Y, int W, int H) {
    fromModel_ = true;
    resize(X, Y, W, H);
    fromModel_ = false;
  }

  void resize(int X, int Y, int W, int H) override {
    const bool sized = W != w() || H != h();
    Fl_Double_Window::resize(X, Y, W, H);
    placeButton();
    // FLTK fixes the size range of a window resized by the program.
    allowResizing();
    // The model and the game see logical sizes.
    if (sized && !fromModel_) model_->userResize(logical(W), logical(H));
  }

  // A child keeps the margins its left and top edges give it and stays above
  // the button, also where the dialog is kept smaller than the model says.
  void fit(Fl_Widget* c) const {
    const Box b = fitChild({c->x(), c->y(), c->w(), c->h()}, w(), cancel_->y(), px);
    if (b.w != c->w() || b.h != c->h()) c->resize(b.x, b.y, b.w, b.h);
  }

private:
  void placeButton() {
    const Box b = buttonBox(w(), h(), px);
    cancel_->resize(b.x, b.y, b.w, b.h);
  }
  void allowResizing() { size_range(px(kMinW), px(kMinH)); }

  static void closed(Fl_Widget*, void* data) { static_cast<DialogWindow*>(data)->model_->userClose(); }
  static void cancelled(Fl_Widget*, void* data) { static_cast<DialogWindow*>(data)->model_->userClose(); }

  WSCdialog* model_;
  Fl_Button* cancel_;
  bool fromModel_ = false;
};

DialogWindow* dialogOf(const WSCbase* m) {
  Peer* p = m ? peerOf(m->getParent()) : nullptr;
  return p && p->model->getClass() == wscore::WidgetClass::dialog ? static_cast<DialogWindow*>(p->widget()) : nullptr;
}

// --- text field ---

class TextView : public Fl_Text_Display {
public:
  // The buffer is attached on first use: attaching measures the font, which
  // would start fontconfig before the main window maps.
  explicit TextView(WSCtextField* m) : Fl_Text_Display(0, 0, 1, 1), model_(m), buf_(new Fl_Text_Buffer) {
    textsize(static_cast<Fl_Fontsize>(defaultFontSize()));
    textcolor(FL_BLACK);
    color(FL_WHITE);
  }

  void setText(const std::string& utf8) {
    buf_->text(utf8.c_str());
    widest_ = -1;
    if (!buffer() && !utf8.empty()) buffer(buf_);
    resize(x(), y(), w(), h());  // the scroll bars follow the text
  }
  void scrollTo(long line) {
    if (buffer()) scroll(static_cast<int>(line) + 1, 0);
  }
  void setFont(Fl_Font f) {
    if (!buffer()) buffer(buf_);
    textfont(f);
    widest_ = -1;
    resize(x(), y(), w(), h());  // line height follows the font
    redraw();
  }

  // FLTK shows the horizontal scroll bar whenever the vertical one shows;
  // here it shows only when some line is wider than the text area.
  void resize(int X, int Y, int W, int H) override {
    scrollbar_align(FL_ALIGN_RIGHT);
    Fl_Text_Display::resize(X, Y, W, H);
    layOutNow(this);
    if (!buffer()) return;
    if (widest() > text_area.w) {
      scrollbar_align(FL_ALIGN_BOTTOM_RIGHT);
      Fl_Text_Display::resize(X, Y, W, H);
      layOutNow(this);
    } else if (mHorizOffset) {
      scroll(mTopLineNum, 0);
    }
  }

  // Scrolling by the user (wheel, scroll bar, keys) always ends in a redraw:
  // tell the model here, so that scrolling back to the top is a change.
  void draw() override {
    if (!buffer()) {
      draw_box();
      return;
    }
    Fl_Text_Display::draw();
    const long top = mTopLineNum > 0 ? mTopLineNum - 1 : 0;
    if (top != model_->getTopLine()) model_->userScrolled(top);
  }

private:
  // The widest line in screen pixels, measured once per text and font.
  int widest() {
    if (widest_ >= 0) return widest_;
    widest_ = 0;
    fl_font(textfont(), textsize());
    // A copy of the text, ours to free.
    char* all = buf_->text();
    for (const char* line = all; *line;) {
      const char* end = std::strchr(line, '\n');
      const int n = end ? static_cast<int>(end - line) : static_cast<int>(std::strlen(line));
      widest_ = std::max(widest_, static_cast<int>(std::ceil(fl_width(line, n))));
      line += n;
      if (*line) ++line;
    }
    std::free(all);
    return widest_;
  }

  WSCtextField* model_;
  Fl_Text_Buffer* buf_;
  int widest_ = -1;
};

class TextFieldPeer : public Peer {
public:
  explicit TextFieldPeer(WSCbase* m) : Peer(m), view_(new TextView(static_cast<WSCtextField*>(m))) {}
  Fl_Widget* widget() override { return view_; }
  void topLineChanged() override { view_->scrollTo(static_cast<WSCtextField*>(model)->getTopLine()); }
  void useJapaneseFont() { view_->setFont(japaneseFont()); }

protected:
  void applyGeometry() override {
    Peer::applyGeometry();
    if (const DialogWindow* d = dialogOf(model)) d->fit(view_);
  }
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNlabelString: view_->setText(toDisplay(model->text(WSNlabelString))); break;
      case WSNbackColor:
        view_->color(toFl(model->colour(WSNbackColor), FL_WHITE));
        view_->redraw();
        break;
      case WSNforeColor:
        view_->textcolor(toFl(model->colour(WSNforeColor), FL_BLACK));
        view_->redraw();
        break;
      default: break;
    }
  }

private:
  TextView* view_;
};

// --- dialog ---

class DialogPeer : public Peer {
public:
  explicit DialogPeer(WSCbase* m) : Peer(m) {
    int w, h;
    screenSize(w, h);
    win_ = new DialogWindow(static_cast<WSCdialog*>(m), w, h);
    setWindowClass(win_);
    // Above the main window, but not blocking it: the game goes on.
    win_->set_non_modal();
  }
  Fl_Widget* widget() override { return win_; }
  Fl_Group* container() override { return win_; }
  bool topLevel() const override { return true; }

  void showNow() override {
    if (!model->number(WSNvis) || win_->shown()) return;
    if (!everShown_) {
      everShown_ = true;
      // The Japanese font is loaded only now: most games never open the dialog.
      for (WSCbase* c : model->getChildren())
        if (c->getClass() == wscore::WidgetClass::textField)
          if (auto* tf = static_cast<TextFieldPeer*>(peerOf(c))) tf->useJapaneseFont();
    }
    // Each time: the main window may have moved, the dialog changed size.
    if (model->number(WSNdefaultPosition) && placesWindows()) placeBesideMainWindow();
    // FLTK makes a non-modal window transient for (on Wayland a child of)
    // the window it lists first: the main window, not whichever was shown
    // or clicked last, so that the desktop keeps the dialog with the game.
    // Wayland lets a program say nothing about where a window opens: mutter,
    // kwin and sway centre the child over the game. Without a parent it
    // would still cover it (mutter centres it on the screen, where it put
    // the game; kwin cascades it from the game), and sway would tile it.
    if (Fl_Window* main = mainWindow(); main && main->shown()) Fl::first_window(main);
    win_->show();
  }

  void raise() override {
    if (loopRunning() && win_->shown()) win_->show();
  }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNtitleString: win_->copy_label(toDisplay(model->text(WSNtitleString)).c_str()); break;
      case WSNcancelString:
        win_->setCancelLabel(toDisplay(cancelLabel(model)));
        break;
      case WSNbackColor:
        win_->color(fromRgb(wslook::backgroundOf(model)));
        win_->redraw();
        break;
      default: break;
    }
  }
  void applyGeometry() override {
    int w, h;
    screenSize(w, h);
    int x = win_->x(), y = win_->y();
    if (!model->number(WSNdefaultPosition)) {
      x = px(model->number(WSNx));
      y = px(model->number(WSNy));
    }
    if (x != win_->x() || y != win_->y() || w != win_->w() || h != win_->h()) resizeFromModel(x, y, w, h);
  }
  void applyVisible() override {
    if (!model->number(WSNvis)) win_->hide();
    else if (loopRunning()) showNow();
  }

private:
  // The model's size on the screen: a size the user gave reads back as the
  // model's (which holds it rounded to logical pixels) and keeps its screen
  // pixels. Never larger than the work area, frame included; the model and
  // the game keep the size they set.
  void screenSize(int& w, int& h) const {
    const Rect room = workArea();
    w = sideOnScreen(model->number(WSNwidth), win_ ? win_->w() : 0, room.w - 2 * frameEdge(), px, logical);
    h = sideOnScreen(model->number(WSNheight), win_ ? win_->h() : 0, room.h - frameTop() - frameEdge(), px, logical);
  }

  void resizeFromModel(int x, int y, int w, int h) {
    win_->resizeFromModel(x, y, w, h);
    // FLTK scales the children with the window; the model places them.
    for (WSCbase* c : model->getChildren())
      if (Peer* p = peerOf(c)) p->apply(WSNx);
  }

  // Beside the main window, frames included (the dialog's is taken to be
  // like the main window's, known once that is mapped): right of it if the
  // dialog fits the work area there, else left of it, else where it covers
  // the least of it.
  Fl_Window* mainWindow() const {
    const WSCbase* top = model->getParent();
    while (top && top->getParent()) top = top->getParent();
    Peer* mp = peerOf(top);
    return mp && top != model ? mp->widget()->as_window() : nullptr;
  }

  void placeBesideMainWindow() {
    Fl_Window* main = mainWindow();
    if (!main) return;
    const Frame f = frameOf(main);
    const Rect room = workArea();
    const Rect m{main->x() - f.left, main->y() - f.top, main->w() + f.left + f.right, main->h() + f.top + f.bottom};
    // A resizable window's frame may have a thicker foot (a resize handle).
    const int foot = f.top ? std::max(f.bottom, frameEdge()) : f.bottom;
    int w, h;
    screenSize(w, h);
    long x, y;
    wsscreen::besideWindow({room.x, room.y, room.w, room.h}, {m.x, m.y, m.w, m.h}, w + f.left + f.right,
                           h + f.top + foot, px(kBesideGap), x, y);
    // Windows are placed by their inside (FLTK asks for static gravity).
    resizeFromModel(static_cast<int>(x) + f.left, static_cast<int>(y) + f.top, w, h);
  }

  DialogWindow* win_ = nullptr;
  bool everShown_ = false;
};

}  // namespace

}  // namespace wsfltk

namespace wspeer {

Peer* makeDialog(WSCbase* w) { return new wsfltk::DialogPeer(w); }
Peer* makeTextField(WSCbase* w) { return new wsfltk::TextFieldPeer(w); }

}  // namespace wspeer
