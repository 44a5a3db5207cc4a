// The dialog (its own resizable, non-blocking window with a cancel button)
// and the read-only text field it holds.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <algorithm>

#include "toolkit/WSDappDev.h"
#include "toolkit/fltk/fltk_backend.h"

namespace wsfltk {
namespace {

// In logical pixels, like everything the model knows.
constexpr int kButtonW = 80, kButtonH = 26, kButtonGap = 8;
constexpr int kMinW = 160, kMinH = 120;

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
    if (!buffer() && !utf8.empty()) buffer(buf_);
  }
  void scrollTo(long line) {
    if (buffer()) scroll(static_cast<int>(line) + 1, 0);
  }
  void setFont(Fl_Font f) {
    if (!buffer()) buffer(buf_);
    textfont(f);
    resize(x(), y(), w(), h());  // line height follows the font
    redraw();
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
  WSCtextField* model_;
  Fl_Text_Buffer* buf_;
};

class TextFieldPeer : public Peer {
public:
  explicit TextFieldPeer(WSCbase* m) : Peer(m), view_(new TextView(static_cast<WSCtextField*>(m))) {}
  Fl_Widget* widget() override { return view_; }
  void topLineChanged() override { view_->scrollTo(static_cast<WSCtextField*>(model)->getTopLine()); }
  void useJapaneseFont() { view_->setFont(japaneseFont()); }

protected:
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

class DialogWindow : public Fl_Double_Window {
public:
  explicit DialogWindow(WSCdialog* m)
      : Fl_Double_Window(px(m->number(WSNwidth)), px(m->number(WSNheight))), model_(m) {
    end();
    callback(closed, this);
    cancel_ = new Fl_Button(0, 0, px(kButtonW), px(kButtonH));
    cancel_->labelsize(static_cast<Fl_Fontsize>(defaultFontSize()));
    cancel_->callback(cancelled, this);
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

private:
  void placeButton() {
    const int bw = px(kButtonW), bh = px(kButtonH);
    cancel_->resize((w() - bw) / 2, h() - bh - px(kButtonGap), bw, bh);
  }
  void allowResizing() { size_range(px(kMinW), px(kMinH)); }

  static void closed(Fl_Widget*, void* data) { static_cast<DialogWindow*>(data)->model_->userClose(); }
  static void cancelled(Fl_Widget*, void* data) { static_cast<DialogWindow*>(data)->model_->userClose(); }

  WSCdialog* model_;
  Fl_Button* cancel_;
  bool fromModel_ = false;
};

class DialogPeer : public Peer {
public:
  explicit DialogPeer(WSCbase* m) : Peer(m), win_(new DialogWindow(static_cast<WSCdialog*>(m))) {
    const std::string& cls = WSGIappDev()->getInstanceName();
    if (!cls.empty()) {
      xclass_ = cls;
      win_->xclass(xclass_.c_str());
    }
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
      if (model->number(WSNdefaultPosition)) placeBesideMainWindow();
    }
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
        win_->setCancelLabel(model->isSet(WSNcancelString) ? toDisplay(model->text(WSNcancelString)) : "Cancel");
        break;
      case WSNbackColor:
        win_->color(backgroundOf(model));
        win_->redraw();
        break;
      default: break;
    }
  }
  void applyGeometry() override {
    // A size the user gave reads back as the model's size (the model holds it
    // rounded to logical pixels): it keeps its screen pixels.
    const long lw = model->number(WSNwidth), lh = model->number(WSNheight);
    const int w = logical(win_->w()) == lw ? win_->w() : px(lw);
    const int h = logical(win_->h()) == lh ? win_->h() : px(lh);
    int x = win_->x(), y = win_->y();
    if (!model->number(WSNdefaultPosition)) {
      x = px(model->number(WSNx));
      y = px(model->number(WSNy));
    }
    if (x != win_->x() || y != win_->y() || w != win_->w() || h != win_->h()) win_->resizeFromModel(x, y, w, h);
  }
  void applyVisible() override {
    if (!model->number(WSNvis)) win_->hide();
    else if (loopRunning()) showNow();
  }

private:
  // Right of the main window if it fits on the screen, else left of it.
  void placeBesideMainWindow() {
    const WSCbase* top = model->getParent();
    while (top && top->getParent()) top = top->getParent();
    const Peer* mp = peerOf(top);
    if (!mp || top == model) return;
    const Fl_Widget* main = const_cast<Peer*>(mp)->widget();
    const int gap = px(16);
    int x = main->x() + main->w() + gap;
    if (x + win_->w() > Fl::w()) x = std::max(0, main->x() - gap - win_->w());
    const int y = std::max(0, std::min(main->y(), Fl::h() - win_->h()));
    win_->resizeFromModel(x, y, win_->w(), win_->h());
  }

  DialogWindow* win_;
  std::string xclass_;
  bool everShown_ = false;
};

}  // namespace

Peer* makeDialog(WSCbase* w) { return new DialogPeer(w); }
Peer* makeTextField(WSCbase* w) { return new TextFieldPeer(w); }

}  // namespace wsfltk
