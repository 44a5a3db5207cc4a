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
        win_->color(backgroundOf(model));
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

// A face, its bevel and its text as the shared layout places them.
void drawBox(const WSCbase* m, const wslook::Layout& l, Fl_Color back, const std::string& text, int x, int y, int w,
             int h) {
  const int fp = px(l.face);
  drawFace(x + fp, y + fp, w - 2 * fp, h - 2 * fp, back, m->number(WSNgradation));
  if (l.bevel) drawBevel(x, y, w, h, l.raised, l.bevel);
  if (text.empty()) return;
  const wslook::Rgb fg = wslook::textColourOf(m);
  const int push = px(l.push), inX = px(l.textX) + push, inY = px(l.textY) + push;
  drawText(text, x + inX, y + inY, w - 2 * inX + push, h - 2 * inY + push, m->number(WSNalignmentH),
           m->number(WSNalignmentV), fl_rgb_color(fg.r, fg.g, fg.b));
}


// Fires on the press, not the release: players click fast on touching cells.
class Vbtn : public Fl_Widget {
public:
  Vbtn(WSCbase* m) : Fl_Widget(0, 0, 1, 1), model_(m) {}
  std::string text;  // the label as shown

  void draw() override {
    const WSCbase* m = model_;
    const Fl_Color back = currentBack(m, toFl(m->colour(WSNbackColor), faceColour()));
    drawBox(m, wslook::buttonLayout(m, logical(w()), logical(h()), pressed_), back, text, x(), y(), w(), h());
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
  bool pressed_ = false;
};

// --- labels ---

class Vlabel : public Fl_Widget {
public:
  Vlabel(WSCbase* m) : Fl_Widget(0, 0, 1, 1), model_(m) {}
  std::string text;

  // Without a background of its own a label shows its parent's colour.
  void draw() override {
    const WSCbase* m = model_;
    const Fl_Color normal = m->colour(WSNbackColor).valid ? toFl(m->colour(WSNbackColor), faceColour())
                                                         : backgroundOf(m->getParent());
    drawBox(m, wslook::labelLayout(m, logical(w()), logical(h())), currentBack(m, normal), text, x(), y(), w(), h());
  }

private:
  WSCbase* model_;
};

// Buttons and labels: a face with an optional text in the display encoding.
template <class W>
class TextPeer : public Peer {
public:
  explicit TextPeer(WSCbase* m) : Peer(m), w_(new W(m)) {}
  Fl_Widget* widget() override { return w_; }

protected:
  void applyOwn(WSPropertyId id) override {
    if (id == WSNlabelString) w_->text = toDisplay(model->text(WSNlabelString));
    if (wslook::changeShows(model, !w_->text.empty(), id)) w_->redraw();
  }
  // Locking shows only on a label; a locked cell keeps its look.
  void sensitivityChanged() override {
    if (!w_->text.empty()) w_->redraw();
  }

private:
  W* w_;
};

}  // namespace

void setWindowClass(Fl_Window* win) {
  // FLTK keeps a copy.
  const std::string cls = windowClass();
  if (!cls.empty()) win->xclass(cls.c_str());
}

Peer* makeMainWindow(WSCbase* w) { return new MainWindowPeer(w); }
Peer* makeVbtn(WSCbase* w) { return new TextPeer<Vbtn>(w); }
Peer* makeVlabel(WSCbase* w) { return new TextPeer<Vlabel>(w); }

}  // namespace wsfltk
