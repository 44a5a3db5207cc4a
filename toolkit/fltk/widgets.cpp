// The main window, the push buttons (cells, squares, buttons) and the labels.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Widget.H>

#include "toolkit/WSDappDev.h"
#include "toolkit/fltk/fltk_backend.h"
#include "toolkit/look.h"

namespace wsfltk {
namespace {

// --- main window ---

// Single-buffered: every widget paints its whole rectangle, so nothing
// flickers, and a repaint of one cell does not copy the whole window.
class MainWindow : public Fl_Window {
public:
  explicit MainWindow(WSCbase* m)
      : Fl_Window(px(m->number(WSNx)), px(m->number(WSNy)), px(m->number(WSNwidth)), px(m->number(WSNheight))) {
    end();
    callback(closed, this);
  }

private:
  static void closed(Fl_Widget*, void*) {
    // FLTK sends Escape here too; only the title bar's close box ends the game.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    WSGFquit(0);
  }
};

class MainWindowPeer : public Peer {
public:
  explicit MainWindowPeer(WSCbase* m) : Peer(m), win_(new MainWindow(m)) {
    setWindowClass(win_);
    // Before the window maps, so that window lists show it from the start.
    if (const char* const* xpm = WSGIappDev()->getIcon()) setWindowIcon(win_, xpm);
  }
  Fl_Widget* widget() override { return win_; }
  Fl_Group* container() override { return win_; }
  bool topLevel() const override { return true; }

  void showNow() override {
    if (model->number(WSNvis) && !win_->shown()) win_->show();
  }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNtitleString: win_->copy_label(toDisplay(model->text(WSNtitleString)).c_str()); break;
      case WSNbackColor:
        win_->color(fromRgb(wslook::backgroundOf(model)));
        win_->redraw();
        break;
      case WSNforeColor: win_->redraw(); break;  // inherited by the labels
      default: break;
    }
  }
  // The position is on the screen; the size is fixed. Both scale, and the
  // size may lower the scale: the window must fit the screen.
  void applyGeometry() override {
    fitScale(model->number(WSNwidth), model->number(WSNheight));
    const int w = px(model->number(WSNwidth)), h = px(model->number(WSNheight));
    int x = px(model->number(WSNx)), y = px(model->number(WSNy));
    keepInside(workArea(), w, h, x, y);
    win_->resize(x, y, w, h);
    win_->size_range(w, h, w, h);
  }
  void applyVisible() override {
    if (!model->number(WSNvis)) win_->hide();
    else if (loopRunning()) win_->show();
  }

private:
  MainWindow* win_;
};

// --- push buttons and labels ---

// Fires on the press, not the release: players click fast on touching cells.
class Vbtn : public Fl_Widget {
public:
  Vbtn(WSCbase* m, const std::string& text) : Fl_Widget(0, 0, 1, 1), model_(m), text_(text) {}

  void draw() override {
    Painter p(text_);
    wslook::drawButton(p, model_, pressed_, !text_.empty(), x(), y(), w(), h(), logical);
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        if (model_->acceptsInput() && model_->number(WSNemboss)) {
          pressed_ = true;
          redraw();
        }
        model_->userActivate();  // the model decides whether anything runs
        return 1;
      case FL_DRAG:
        return 1;
      case FL_RELEASE:
        if (pressed_) {
          pressed_ = false;
          redraw();
        }
        return 1;
      default:
        return Fl_Widget::handle(event);
    }
  }

private:
  WSCbase* model_;
  const std::string& text_;
  bool pressed_ = false;
};

class Vlabel : public Fl_Widget {
public:
  Vlabel(WSCbase* m, const std::string& text) : Fl_Widget(0, 0, 1, 1), model_(m), text_(text) {}

  void draw() override {
    Painter p(text_);
    wslook::drawLabel(p, model_, !text_.empty(), x(), y(), w(), h(), logical);
  }

private:
  WSCbase* model_;
  const std::string& text_;
};

// Buttons and labels: the shared text peer over an FLTK widget W.
template <class W>
class TextPeer : public wspeer::TextPeer<Peer, std::string, toDisplay> {
public:
  explicit TextPeer(WSCbase* m) : wspeer::TextPeer<Peer, std::string, toDisplay>(m), w_(new W(m, text())) {}
  Fl_Widget* widget() override { return w_; }

private:
  W* w_;
};

}  // namespace

}  // namespace wsfltk

namespace wspeer {

Peer* makeMainWindow(WSCbase* w) { return new wsfltk::MainWindowPeer(w); }
Peer* makeVbtn(WSCbase* w) { return new wsfltk::TextPeer<wsfltk::Vbtn>(w); }
Peer* makeVlabel(WSCbase* w) { return new wsfltk::TextPeer<wsfltk::Vlabel>(w); }

}  // namespace wspeer
