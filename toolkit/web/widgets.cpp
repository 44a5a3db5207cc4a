// The main window (the page's canvas), the push buttons (cells, squares,
// buttons) and the labels.
#include "toolkit/WSDappDev.h"
#include "toolkit/web/web_backend.h"

namespace wsweb {
namespace {

// --- main window ---

Surface* theMain = nullptr;

class MainWindowPeer : public Peer, public Surface {
public:
  explicit MainWindowPeer(WSCbase* m) : Peer(m), Surface(m) {
    if (!theMain) theMain = this;
  }

  bool topLevel() const override { return true; }
  bool drawn() const override { return false; }
  Surface* surface() override { return this; }

  void showNow() override {
    showing = model->number(WSNvis) != 0;
    place();
  }

  // The viewport or the pixel ratio changed.
  void rescale() override {
    place();
    for (Peer* p : widgets) p->rescale();
  }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNtitleString: {
        const std::string& t = model->text(WSNtitleString);
        ws_page_title(t.data(), static_cast<int>(t.size()), encodingOf(t));
        break;
      }
      case WSNbackColor:
      case WSNforeColor:  // inherited by the labels
        invalidateAll();
        break;
      default: break;
    }
  }

  // The page decides where the canvas goes; its size is the model's, fitted
  // to the viewport, and every size on it follows.
  void applyGeometry() override {
    if (readViewport(model->number(WSNwidth), model->number(WSNheight)))
      for (Peer* p : widgets) p->rescale();
    if (loopRunning()) place();
  }

  void applyVisible() override {
    showing = loopRunning() && model->number(WSNvis) != 0;
    if (showing) invalidateAll();
  }

private:
  void place() {
    const int w = px(model->number(WSNwidth)), h = px(model->number(WSNheight));
    const CssBox box = canvasBox(w, h);
    ws_canvas_place(w, h, box.x, box.y, box.w, box.h);
    sized(w, h);
  }
};

// --- push buttons and labels ---

// A face, its bevel and its text as the shared layout places them.
void drawBox(Canvas& c, const WSCbase* m, const wslook::Layout& l, wslook::Rgb back, const std::string& text,
             const Peer::Rect& r) {
  const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
  const int fp = px(l.face);
  drawFace(c, x + fp, y + fp, w - 2 * fp, h - 2 * fp, back, m->number(WSNgradation));
  if (l.bevel) drawBevel(c, x, y, w, h, l.raised, l.bevel);
  if (text.empty()) return;
  const int push = px(l.push), inX = px(l.textX) + push, inY = px(l.textY) + push;
  drawText(c, text, x + inX, y + inY, w - 2 * inX + push, h - 2 * inY + push, m->number(WSNalignmentH),
           m->number(WSNalignmentV), wslook::textColourOf(m));
}

class TextPeer : public Peer {
public:
  explicit TextPeer(WSCbase* m) : Peer(m) {}

protected:
  void applyOwn(WSPropertyId id) override {
    if (wslook::changeShows(model, !model->text(WSNlabelString).empty(), id)) invalidate();
  }
  // Locking shows only on text; a locked cell keeps its look.
  void sensitivityChanged() override {
    if (!model->text(WSNlabelString).empty()) invalidate();
  }
};

// Fires on the press, not the release: players tap fast on touching cells.
class VbtnPeer : public TextPeer {
public:
  explicit VbtnPeer(WSCbase* m) : TextPeer(m) {}

  void paint(Canvas& c) override {
    const WSCbase* m = model;
    const wslook::Rgb back = wslook::currentBack(m, wslook::toRgb(m->colour(WSNbackColor), wslook::faceColour()));
    drawBox(c, m, wslook::buttonLayout(m, logical(width()), logical(height()), pressed_ > 0), back,
            m->text(WSNlabelString), rect);
  }

  bool press() override {
    const bool held = model->acceptsInput() && model->number(WSNemboss);
    if (held && pressed_++ == 0) invalidate();
    model->userActivate();
    return held;
  }

  void release() override {
    if (pressed_ == 0) return;
    if (--pressed_ == 0) invalidate();
  }

private:
  int pressed_ = 0;  // fingers on it
};

class VlabelPeer : public TextPeer {
public:
  explicit VlabelPeer(WSCbase* m) : TextPeer(m) {}

  // Without a background of its own a label shows its parent's colour.
  void paint(Canvas& c) override {
    const WSCbase* m = model;
    const wslook::Rgb normal = m->colour(WSNbackColor).valid
                                   ? wslook::toRgb(m->colour(WSNbackColor), wslook::faceColour())
                                   : wslook::backgroundOf(m->getParent());
    drawBox(c, m, wslook::labelLayout(m, logical(width()), logical(height())), wslook::currentBack(m, normal),
            m->text(WSNlabelString), rect);
  }
};

}  // namespace

Surface* mainSurface() { return theMain; }

Peer* makeMainWindow(WSCbase* w) { return new MainWindowPeer(w); }
Peer* makeVbtn(WSCbase* w) { return new VbtnPeer(w); }
Peer* makeVlabel(WSCbase* w) { return new VlabelPeer(w); }

}  // namespace wsweb
