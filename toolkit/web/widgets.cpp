// The main window (the page's canvas), the push buttons (cells, squares,
// buttons) and the labels.
#include "toolkit/WSDappDev.h"
#include "toolkit/surface.h"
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

using TextPeer = wspeer::TextPeer<Peer, std::string, toDisplay>;

class VbtnPeer : public TextPeer {
public:
  explicit VbtnPeer(WSCbase* m) : TextPeer(m) {}

  void paint(Canvas& c) override {
    Painter p(c, text());
    wslook::drawButton(p, model, hold_.down(), !text().empty(), rect.left, rect.top, width(), height(), logical);
  }

  bool press() override {
    const bool was = hold_.down(), held = hold_.press(model);
    if (hold_.down() != was) invalidate();
    model->userActivate();
    return held;
  }

  void release() override {
    const bool was = hold_.down();
    hold_.release();
    if (hold_.down() != was) invalidate();
  }

private:
  wssurface::Hold hold_;
};

using VlabelPeer = wssurface::LabelPeer<TextPeer, Canvas, Painter, logical>;

}  // namespace

Surface* mainSurface() { return theMain; }

}  // namespace wsweb

namespace wspeer {

Peer* makeMainWindow(WSCbase* w) { return new wsweb::MainWindowPeer(w); }
Peer* makeVbtn(WSCbase* w) { return new wsweb::VbtnPeer(w); }
Peer* makeVlabel(WSCbase* w) { return new wsweb::VlabelPeer(w); }

}  // namespace wspeer
